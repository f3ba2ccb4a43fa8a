#include "vehicles/e646/pannello_e646.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// A panel picture of the locomotive `sigla` ("646" or "645") by its name without the prefix.
std::string file_bitmap(const std::string& sigla, const std::string& nome) {
  return percorso_programma + "\\" + sigla + "\\bmp\\" + sigla + "_" + nome + ".bmp";
}

PictureBox& slot(int n) {
  auto& sprite = Form2.Picture13;
  if (!sprite.esiste(n)) sprite.Load(n);
  return sprite(n);
}

// A picture of the panel's set; one that cannot be read ends the program naming it.
bool carica(PictureBox& p, const std::string& sigla, const std::string& nome) {
  const std::string percorso = file_bitmap(sigla, nome);
  p.AutoSize = true;
  if (p.LoadPicture(percorso_nativo(percorso))) return true;
  segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
  return false;
}

void copia(int n, int32_t x, int32_t y) {
  PictureBox& s = slot(n);
  if (s.vuota()) return;
  risultato_api = BitBlt(&Form1.Picture_comandi, x, y, s.larghezza(), s.altezza(), &s, 0, 0, SRCCOPY);
}

void copia_centrata(int n, const POINTAPI& p) {
  PictureBox& s = slot(n);
  copia(n, p.x - CLng(s.larghezza() / 2.0), p.y - CLng(s.altezza() / 2.0));
}

bool dentro(double x, double y, const POINTAPI& p, double w, double h) {
  return p.x < x && x < p.x + w && p.y < y && y < p.y + h;
}

// The disc turned by angolo about the picture's centre, inside its circle; the corners stay.
// Rows are counted from the bottom as the device-independent bitmap holds them. A source
// pixel outside the picture (rounding at the rim) leaves the pixel unturned.
void ruota(const PictureBox& origine, PictureBox& destinazione, double angolo) {
  const int w = origine.larghezza(), h = origine.altezza();
  if (w <= 0 || h <= 0) return;
  destinazione.ridimensiona(w, h);
  const double e = CLng(w / 2.0 + 0.5), g = CLng(h / 2.0 + 0.5);
  const double lato = std::min(w, h);
  const double r = CLng((lato / 2 - 1) * (lato / 2 - 1));
  const double c = std::cos(angolo), s = std::sin(angolo);
  auto sorgente = [&](int i, int j) { return origine.riga(h - 1 - j)[i]; };
  for (int j = 0; j < h; ++j) {
    uint32_t* riga = destinazione.riga(h - 1 - j);
    for (int i = 0; i < w; ++i) {
      uint32_t p = sorgente(i, j);
      if ((i - e + 1) * (i - e + 1) + (j - g + 1) * (j - g + 1) <= r) {
        const int32_t si = CLng((i - e) * c - (j - g) * s + e);
        const int32_t sj = CLng((i - e) * s + (j - g) * c + g);
        if (si >= 0 && si < w && sj >= 0 && sj < h) p = sorgente(si, sj);
      }
      riga[i] = p;
    }
  }
  destinazione.segna_modificata();
}

}  // namespace

vista_cem e646_vista_cem(int32_t p) {
  const int32_t k = Mod(p - 1, 4);
  const int32_t b = (p - 1) / 4;
  if (k == 0) return {b + slot_cem_primo, 0};
  if (k == 3) return {Mod(b + 1, 16) + slot_cem_primo, 0.098};
  return {b + slot_cem_primo, -0.098 * k};
}

bool e646_altri_comandi_visibili() { return Form1.Picture_comandi.Visible(); }

void e646_nascondi_altri_comandi() { Form1.Picture_comandi.Visible(false); }

void e646_mostra_altri_comandi() { e646_mostra_altri_comandi_di("646"); }

void e646_mostra_altri_comandi_di(const char* sigla) {
  PictureBox& pannello = Form1.Picture_comandi;
  if (pannello.Visible()) {
    pannello.Visible(false);
  } else {
    if (!carica(pannello, sigla, "altri_comandi")) return;
    pannello.Move(797 - pannello.Width(), 0);
    pannello.Visible(true);
    const char* nomi[] = {"altri_comandi", "batterie_on", "compressore_paon", "cem_evsx_on", "cem_evdx_on"};
    for (int i = 0; i < 5; ++i)
      if (!carica(slot(slot_pannello_pulito + i), sigla, nomi[i])) return;
    for (int i = 1; i <= 16; ++i) {
      const std::string nome = std::string("cem") + (i < 10 ? "0" : "") + std::to_string(i);
      if (!carica(slot(slot_cem_primo + i - 1), sigla, nome)) return;
    }
    if (!carica(slot(slot_cem_ruotato), sigla, "cem16")) return;
  }
  e646_disegna_altri_comandi();
}

void e646_clic_altri_comandi(double x, double y) {
  if (dentro(x, y, posizione_bipolare, 110, 90)) batterie_inserite = batterie_inserite == 0 ? 1 : 0;
  if (dentro(x, y, posizione_interruttore_primo_alzamento, 80, 90))
    interruttore_primo_alzamento = interruttore_primo_alzamento == 0 ? 1 : 0;
  const POINTAPI& f = posizione_freno_a_mano;
  if (std::abs(x - f.x) > 10 && std::abs(y - f.y) < 30) verso_freno_a_mano = x > f.x ? 1 : -1;
  elettrovalvola_cem_sx = elettrovalvola_cem_dx = 0;
  // The drum cannot be turned under a raised pantograph command or a cut-out of the scenario.
  if (interruttore_t1 == 1 || interruttore_t2 == 1 || motori_esclusi_scenario != 0) return;
  if (dentro(x, y, posizione_cem_eletrovalvalvola_sx, 70, 50)) elettrovalvola_cem_sx = 1;
  if (dentro(x, y, posizione_cem_eletrovalvalvola_dx, 70, 50)) elettrovalvola_cem_dx = 1;
}

void e646_disegna_cem() {
  const vista_cem v = e646_vista_cem(limita(posizione_cem, 1, 64));
  if (v.angolo == 0) {
    copia_centrata(v.slot, posizione_cem_disco);
    return;
  }
  e646.angolo_cem = v.angolo;
  ruota(slot(v.slot), slot(slot_cem_ruotato), v.angolo);
  copia_centrata(slot_cem_ruotato, posizione_cem_disco);
}

void e646_disegna_altri_comandi() {
  // The switch is recorded as drawn whether or not the panel shows, so that its click sounds
  // once for each change (the sound step compares it with this copy).
  if (!e646_altri_comandi_visibili()) {
    interruttore_primo_alzamento_disegnato = interruttore_primo_alzamento;
    return;
  }
  // The switches and valves as they stand, the drum and the hand-brake wheel.
  copia(slot_pannello_pulito, 0, 0);
  if (batterie_inserite == 1) copia(slot_batterie_on, posizione_bipolare.x, posizione_bipolare.y);
  if (interruttore_primo_alzamento == 1)
    copia(slot_compressore_pa_on, posizione_interruttore_primo_alzamento.x, posizione_interruttore_primo_alzamento.y);
  pressione_primo_alzamento_disegnata = -1;
  interruttore_primo_alzamento_disegnato = interruttore_primo_alzamento;
  if (elettrovalvola_cem_sx == 1)
    copia(slot_cem_evsx_on, posizione_cem_eletrovalvalvola_sx.x, posizione_cem_eletrovalvalvola_sx.y);
  if (elettrovalvola_cem_dx == 1)
    copia(slot_cem_evdx_on, posizione_cem_eletrovalvalvola_dx.x, posizione_cem_eletrovalvalvola_dx.y);
  // With a pantograph commanded up the high-voltage compartment is locked, and the drum's
  // valves with it: the panel says so over them.
  if (interruttore_t1 != 0 || interruttore_t2 != 0) {
    PictureBox& pannello = Form1.Picture_comandi;
    pannello.FontName = "arial";
    pannello.FontSize = 16;
    pannello.FontBold = true;
    pannello.ForeColor = 4080;  // RGB 240, 15, 0
    constexpr uint32_t formato = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 293
    const int32_t alto = posizione_cem_eletrovalvalvola_dx.y;
    for (const auto& [riga, testo] : {std::pair<int32_t, const char*>{0, "Cabina A.T."}, {25, "Chiusa"}}) {
      rettangolo_testo = RECT{0, alto + riga, pannello.Width(), alto + riga + 30};
      testo_disegno = testo;
      DrawTextA(&pannello, testo_disegno, int32_t(testo_disegno.size()), &rettangolo_testo, formato);
    }
  }
  if (posizione_cem != 0) e646_disegna_cem();
  e646_disegna_manopola();
}

}  // namespace vardomix
