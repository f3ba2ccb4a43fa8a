// The E.646's desk bitmaps: the desk picture, every sprite in its fixed slot of the sprite
// cache, and the background patches cut from the freshly loaded desk at the layout positions.
#include <string>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/gdi.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "view/maschere.h"

namespace vardomix {

namespace {

PictureBox& slot(int n) {
  auto& sprite = Form2.Picture13;
  if (!sprite.esiste(n)) sprite.Load(n);
  return sprite(n);
}

// The locomotive whose pictures are loaded: "646", or "645" (the same desk with its own
// pictures, in its own folder and with its own prefix).
std::string sigla_banco = "646";

// A picture of the desk by its name without the locomotive's prefix and the extension.
std::string percorso_bitmap(const std::string& nome) {
  return percorso_programma + "\\" + sigla_banco + "\\bmp\\" + sigla_banco + "_" + nome + ".bmp";
}

// A bitmap that cannot be read ends the program with its path (the desk cannot be drawn).
template <class Carica>
bool leggi_bitmap(const std::string& nome, Carica carica) {
  const std::string percorso = percorso_bitmap(nome);
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo) || !carica(nativo)) {
    segnala_errore_fatale("  53\r\n" + percorso + "\r\n" + testi(90));
    return false;
  }
  return true;
}

bool sprite(int n, const std::string& nome) {
  PictureBox& s = slot(n);
  s.AutoSize = true;
  return leggi_bitmap(nome, [&s](const std::string& nativo) { return s.LoadPicture(nativo); });
}

void ritaglia(int n, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { ritaglia_da_form(slot(n), x1, y1, x2, y2); }

// The patch at p with the size of slot `misura`.
void toppa(int n, const POINTAPI& p, int misura) {
  const PictureBox& s = slot(misura);
  ritaglia(n, p.x, p.y, p.x + s.larghezza(), p.y + s.altezza());
}

struct elemento {
  int sprite;  // on look
  const char* file;
  int toppa;   // off look, cut with the sprite's size (0: none)
  const POINTAPI* posizione;
};

const POINTAPI& antislittante(int i) {
  static POINTAPI p[7];
  p[i] = {posizioni_x_antislittante[i], posizioni_y_antislittante[i]};
  return p[i];
}

// The desk over the view (slot 9) and its mask (slot 8).
void sovrapposizione() {
  Form1_t& f = Form1;
  PictureBox& finestra = slot(9);
  const int32_t larghezza = f.Picture2.Width();
  finestra.Width(larghezza);
  finestra.Height(altezza_scena);
  risultato_api = BitBlt(&finestra, 0, 0, larghezza, altezza_scena, &f, posizione_finestra_esterna, 0, SRCCOPY);
  crea_maschera(finestra, slot(8));
}

bool carica_tutto() {
  Form1_t& f = Form1;
  posiziona_finestra_scena(posizione_finestra_esterna, 0);
  if (!leggi_bitmap("cabina", [&](const std::string& nativo) { return f.LoadPicture(nativo); })) return false;
  sovrapposizione();

  // The dials and handles.
  {
    const POINTAPI& p = posizione_tachimetro;
    ritaglia(0, p.x - 63, p.y - 63, p.x + 63, p.y + 63);
  }
  {
    const POINTAPI& p = posizione_freno_continuo;
    ritaglia(2, p.x, p.y - 68, p.x + 70, p.y + 68);
  }
  {
    const POINTAPI& p = posizione_freno_moderabile;
    ritaglia(4, p.x, p.y - 43, p.x + 60, p.y + 43);
  }
  for (const auto& [n, p] : {std::pair{7, &posizione_voltmetro_linea}, std::pair{3, &posizione_amperometro_principale},
                             std::pair{1, &posizione_amperometro_ausiliari}, std::pair{5, &posizione_voltmetro_batterie},
                             std::pair{6, &posizione_amperometro_batterie}})
    ritaglia(n, p->x - 35, p->y - 45, p->x + 35, p->y - 12);

  // Button row, REC, breaker, anti-slip, whistle, horn, sanding, headlights.
  if (!sprite(11, "pulsante_on")) return false;
  toppa(10, posizione_interruttore_cc, 11);
  if (!sprite(12, "rec_on") || !sprite(13, "rec_off")) return false;
  toppa(14, posizione_rec_comando, 13);
  const elemento primi[] = {
      {15, "rec_spia_on", 16, &posizione_rec_spia},
      {17, "ir_chiusura_on", 18, &posizione_ir_comando_chiusura},
      {19, "ir_apertura_on", 20, &posizione_ir_comando_apertura},
      {21, "ir_spia_on", 22, &posizione_spia_ir_aperto},
  };
  for (const auto& e : primi) {
    if (!sprite(e.sprite, e.file)) return false;
    toppa(e.toppa, *e.posizione, e.sprite);
  }
  for (int i = 1; i <= 6; ++i)
    if (!sprite(22 + i, "as" + std::to_string(i))) return false;
  if (!sprite(29, "asp")) return false;
  for (int i = 1; i <= 6; ++i) toppa(29 + i, antislittante(i), 22 + i);
  toppa(36, antislittante(0), 29);
  if (!sprite(38, "fischio")) return false;
  crea_maschera(slot(38), slot(37));
  const elemento secondi[] = {
      {39, "tromba_on", 40, &posizione_tromba},
      {41, "sabbiere_on", 42, &posizione_sabbiere},
      {43, "interruttore_on", 44, &posizione_interruttore_fari_bassi},
      {68, "spia_blocco_porte", 69, &posizione_spia_porte_chiuse},
      {70, "pulsante_prova_blocco_porte", 71, &posizione_pulsante_prova_blocco_porte},
      {72, "spia_serie", 73, &posizione_spia_serie},
      {74, "spia_serie_parallelo", 75, &posizione_spia_serie_parallelo},
      {76, "spia_parallelo", 77, &posizione_spia_parallelo},
      {78, "spia_super_parallelo", 79, &posizione_spia_super_parallelo},
      {80, "spia_rmx1", 81, &posizione_spia_rmx_generale},
      {82, "spia_rmx2", 83, &posizione_spia_rmx_123},
      {84, "spia_rmx3", 85, &posizione_spia_rmx_456},
      {86, "spia_rmx4", 87, &posizione_spia_rmx_789},
      {88, "spia_rmx5", 89, &posizione_spia_rmx_101112},
      {90, "spia_rmx6", 91, &posizione_spia_rmx_differenziale},
      {92, "spia_rmx7", 93, &posizione_spia_rmx_rec},
      {94, "pulsante_reset_spie", 95, &posizione_pulsante_reset_spie_rmx},
      {96, "pulsante_apertura_porte_sx_on", 97, &posizione_pulsante_apertura_porte_sx},
      {98, "pulsante_chiusura_porte_sx_on", 99, &posizione_pulsante_chiusura_porte_sx},
      {100, "pulsante_apertura_porte_dx_on", 101, &posizione_pulsante_apertura_porte_dx},
      {102, "pulsante_chiusura_porte_dx_on", 103, &posizione_pulsante_chiusura_porte_dx},
      {104, "rs_chiave_on", 105, &posizione_rs_chiave},
      {106, "rs_chiave_supero_rosso", 0, nullptr},
      {107, "rs_riconoscimento_on", 108, &posizione_rs_riconoscimento},
      {109, "rs_prericonoscimento_on", 110, &posizione_rs_prericonoscimento},
      {111, "rs_riarmo_freno_on", 112, &posizione_rs_riarmo_freno},
      {113, "rs_spia_ripetizione_accesa_on", 114, &posizione_rs_spia_ripetizione_accesa},
      {115, "rs_spia_supero_rosso_on", 116, &posizione_rs_spia_supero_rosso},
      {117, "rs_spia_ac", 118, &posizione_rs_spia_ac},
  };
  for (const auto& e : secondi) {
    if (!sprite(e.sprite, e.file)) return false;
    if (e.posizione) toppa(e.toppa, *e.posizione, e.sprite);
  }

  // The 75 lamp: where the code 75 does not flash its unlit look is the 180's, painted over the
  // desk's own 75 lamp so that the overlay of the view carries it too.
  const bool lampeggiante = scenario.condizioni_iniziali.spia_75_lampeggiante != 0;
  if (!sprite(119, lampeggiante ? "rs_spia_75_lampeggiante" : "rs_spia_75")) return false;
  toppa(120, lampeggiante ? posizione_rs_spia_75 : posizione_rs_spia_180, 119);
  const elemento codici[] = {
      {121, "rs_spia_120", 122, &posizione_rs_spia_120},
      {123, "rs_spia_180", 124, &posizione_rs_spia_180},
      {125, "rs_spia_270", 126, &posizione_rs_spia_270},
  };
  for (const auto& e : codici) {
    if (!sprite(e.sprite, e.file)) return false;
    toppa(e.toppa, *e.posizione, e.sprite);
  }
  if (!lampeggiante) {
    PictureBox& spenta = slot(120);
    risultato_api = BitBlt(&f, posizione_rs_spia_75.x, posizione_rs_spia_75.y, spenta.larghezza(), spenta.altezza(),
                           &spenta, 0, 0, SRCCOPY);
    sovrapposizione();
  }

  // The controller handle, its plate, the knob, the reverser, the field-weakening lamps.
  {
    const POINTAPI& p = posizione_roncola_perno;
    ritaglia(127, p.x - 110, p.y - 100, p.x + 46, p.y + 110);
  }
  if (!sprite(128, "banco_roncola")) return false;
  crea_maschera(slot(128), slot(129));
  if (!sprite(130, "ic_aumenta") || !sprite(131, "ic_diminuisci")) return false;
  toppa(132, posizione_leva_indebolimento_campi, 131);
  if (!sprite(133, "invertitore_avanti") || !sprite(134, "invertitore_indietro")) return false;
  toppa(135, POINTAPI{leva_invertitore_x, leva_invertitore_y}, 134);
  const elemento lampade_campo[] = {
      {136, "ic_spia_pc", 137, &posizione_indebolimenti_campo_pc},
      {138, "ic_spia_1", 139, &posizione_indebolimenti_campo_1},
      {140, "ic_spia_2", 141, &posizione_indebolimenti_campo_2},
      {142, "ic_spia_3", 143, &posizione_indebolimenti_campo_3},
      {144, "ic_spia_4", 145, &posizione_indebolimenti_campo_4},
      {146, "ic_spia_5", 147, &posizione_indebolimenti_campo_5},
  };
  for (const auto& e : lampade_campo) {
    if (!sprite(e.sprite, e.file)) return false;
    toppa(e.toppa, *e.posizione, e.sprite);
  }
  {
    const POINTAPI& p = posizione_orologio;
    ritaglia(148, p.x, p.y, p.x + 90, p.y + 20);
  }
  return true;
}

}  // namespace

void e646_carica_bitmap() { e646_carica_bitmap_di("646"); }

void e646_carica_bitmap_di(const char* sigla) {
  sigla_banco = sigla;
  carica_tutto();
  Form1.Picture_comandi.Visible(false);
}

}  // namespace vardomix
