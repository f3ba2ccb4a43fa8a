// The contents of the E.444R's further-controls panel: loading its picture and sprites when it
// opens, and drawing its switches, the PMF selector, the hand-brake wheel and the motor cut-out
// switch, each when its state differs from what was last drawn.
#include <string>

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/spie_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/maschere.h"

namespace vardomix {

namespace {

std::string file_bitmap(const std::string& nome) { return percorso_programma + "\\444r\\bmp\\" + nome; }

// Loads a picture of the vehicle's bitmap set into a picture box; a picture that cannot be
// read ends the program with the file's name.
void carica_immagine(PictureBox& immagine, const std::string& nome) {
  const std::string percorso = file_bitmap(nome);
  immagine.AutoSize = true;
  if (!immagine.LoadPicture(percorso_nativo(percorso))) segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
}

// Slots of the sprite cache that do not exist are left alone.
void carica_slot(int slot, const std::string& nome) {
  if (PictureBox* s = e444r_sprite(slot)) carica_immagine(*s, nome);
}

void ritaglia_slot(int slot, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (PictureBox* s = e444r_sprite(slot)) ritaglia_da_comandi(*s, x1, y1, x2, y2);
}

// A sprite and the panel's patch under it, of the sprite's size.
void sprite_e_toppa(int sprite, int toppa, const std::string& nome, const POINTAPI& p) {
  carica_slot(sprite, nome);
  ritaglia_slot(toppa, p.x, p.y, p.x + e444r_larghezza_sprite(sprite), p.y + e444r_altezza_sprite(sprite));
}

void sul_pannello(int slot, const POINTAPI& p) {
  if (e444r_sul_banco(p)) e444r_copia_sprite(Form1.Picture_comandi, slot, p.x, p.y);
}

}  // namespace

void e444r_carica_pannello_altri_comandi() {
  PictureBox& pannello = Form1.Picture_comandi;
  carica_immagine(pannello, "444r_altri_comandi.bmp");
  pannello.Move(797 - pannello.Width(), 0);
  sprite_e_toppa(35, 36, "444r_motore_escluso.bmp", posizione_esclusione_motori);
  sprite_e_toppa(47, 48, "444r_batterie_on.bmp", posizione_bipolare);
  sprite_e_toppa(58, 59, "444r_compressore_pa_on.bmp", posizione_interruttore_primo_alzamento);
  carica_slot(54, "444r_rs_selettore pmf135.bmp");
  carica_slot(55, "444r_rs_selettore pmf130.bmp");
  carica_slot(56, "444r_rs_selettore pmf125.bmp");
  carica_slot(57, "444r_rs_selettore pmf105.bmp");
  const POINTAPI& f = posizione_freno_a_mano;
  ritaglia_slot(84, f.x - 53, f.y - 53, f.x + 53, f.y + 53);
  batterie_inserite_disegnate = -1;
  interruttore_primo_alzamento_disegnato = -1;
  velocita_massima_treno_disegnata = -1;
  motori_esclusi_disegnati = -1;
  freno_a_mano_disegnato = -1.0;
}

void e444r_disegna_altri_comandi() {
  if (batterie_inserite != batterie_inserite_disegnate) {
    sul_pannello(batterie_inserite == 1 ? 47 : 48, posizione_bipolare);
    batterie_inserite_disegnate = batterie_inserite;
  }
  if (interruttore_primo_alzamento != interruttore_primo_alzamento_disegnato) {
    sul_pannello(interruttore_primo_alzamento == 1 ? 58 : 59, posizione_interruttore_primo_alzamento);
    interruttore_primo_alzamento_disegnato = interruttore_primo_alzamento;
  }
  // The selector has four positions: any other value is taken to the nearest end.
  if (velocita_massima_treno != velocita_massima_treno_disegnata) {
    int slot = 57;
    if (velocita_massima_treno >= 135) {
      slot = 54;
      velocita_massima_treno = 135;
    } else if (velocita_massima_treno == 130) {
      slot = 55;
    } else if (velocita_massima_treno == 125) {
      slot = 56;
    } else {
      velocita_massima_treno = 105;
    }
    sul_pannello(slot, posizione_selettore_pmf);
    velocita_massima_treno_disegnata = velocita_massima_treno;
  }
  e444r_disegna_manopola();
  if (motori_esclusi != motori_esclusi_disegnati) {
    sul_pannello(motori_esclusi != 0 ? 35 : 36, posizione_esclusione_motori);
    motori_esclusi_disegnati = motori_esclusi;
  }
}

}  // namespace vardomix
