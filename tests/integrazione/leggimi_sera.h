#pragma once
// What the evening drives on Prato–Vaiano (regional 2398 with the E.646, freight 56212 with
// the E.645) share beyond the E.646 family's manual driver: the keys of the cold start, the
// stabling and the change of cab, the braking tables of the E.646's first drive, the steps of a
// section done one after the other on their cues, and the pictures of the events.
#include <cstdlib>

#include "platform/directsound.h"
#include "platform/superficie.h"
#include "scenery/signals/stato_signals.h"
#include "sound/stato_sound.h"
#include "tests/integrazione/leggimi_e646_famiglia.h"
#include "tests/integrazione/lettore_banco.h"
#include "view/stato_view.h"

namespace vardomix::leggimi_sera {
using namespace leggimi_e646_famiglia;
namespace {

// The keys the section names beyond the family's, from 646/tasti_646.txt.
constexpr tasto_guida TASTO_M{77, 0};     // (43) further-controls panel
constexpr tasto_guida TASTO_B{66, 0};     // (44) battery
constexpr tasto_guida TASTO_L{76, 0};     // (46) hand brake
constexpr tasto_guida TASTO_9{57, 0};     // (49) control circuits CC
constexpr tasto_guida TASTO_2{50, 0};     // (35) pantograph T2
constexpr tasto_guida TASTO_6{54, 0};     // (38) REC
constexpr tasto_guida TASTO_FARI{70, 0};  // (41) dipped headlights
constexpr tasto_guida CTRL_GIU{40, 2};    // (22) reverser back
constexpr tasto_guida TASTO_N{78, 0};     // (20) reverser neutral

// The line voltmeter (kV LINEA), V.
[[maybe_unused]] double voltmetro() { return lettore_banco::voltmetro_linea(lettore_banco::divisioni_e646); }
// The brake gauge's white needle (the brake pipe), bar.
[[maybe_unused]] double ago_bianco() { return lettore_banco::condotta(lettore_banco::divisioni_e646); }
// With VARDOMIX_VEDUTE set to a folder, the scene as it stands is written there (<name>.bmp).
void fotografa(const char* nome) {
  const char* cartella = std::getenv("VARDOMIX_VEDUTE");
  if (cartella == nullptr) return;
  Superficie scena(Form1.Picture2.larghezza(), Form1.Picture2.altezza());
  std::copy(Form1.Picture2.dati(), Form1.Picture2.dati() + size_t(scena.larghezza()) * scena.altezza(), scena.dati());
  scena.salva_bmp(std::string(cartella) + "/" + nome + ".bmp");
}
// The stars drawn in the sky this frame (points of the star lines).
[[maybe_unused]] int conteggio_stelle() {
  return conteggio_punti_stelle[0] + conteggio_punti_stelle[1];
}
template <class B>
bool suona(const B& b) {
  return b && (b->GetStatus() & DSBSTATUS_PLAYING) != 0;
}

// The first drive's step 7 by counted strokes (doc/e646.md), as the evening drives stop by it:
// the braking point for the speed, the touch (two strokes of E), then the speedometer against
// the table at each of its distances.
constexpr double inizio_colpi[][2] = {{30, 195}, {40, 300}, {50, 450}, {60, 640}, {70, 850}, {80, 1040}};
[[maybe_unused]] double inizio_frenata_colpi(double kmh) { return tra_colonne(inizio_colpi, kmh); }
constexpr double arresto_colpi[][2] = {{0, 0},     {10, 8},   {20, 11.5}, {30, 14},  {50, 18},
                                       {70, 21},   {100, 25}, {150, 30},  {200, 34}, {300, 42}};
[[maybe_unused]] double tabella_colpi(double metri) { return tra_colonne(arresto_colpi, metri); }
struct frenata_colpi {
  static constexpr double distanze[] = {300, 250, 200, 175, 150, 125, 100, 85, 70, 60, 50, 40, 30, 20, 15};
  static constexpr int numero = 15;
  int prossimo = 0;          // the next of `distanze`
  int sopra = 0, sotto = 0;  // readings in a row over (under) the table by more than 2 km/h
  bool finale = false;       // the last metres: the brake eased
  int sotto_in_fila = 2;     // readings in a row under the table that give a stroke of D
  bool terzo_fino_alla_tabella = false;  // the third stroke kept past 70 m while over the table
  // The touch at the braking point, `dist` metres before the stopping point.
  void avvia(macchinista_banco& m, double dist) {
    m.verso(2);
    prossimo = 0;
    sopra = sotto = 0;
    finale = false;
    while (prossimo < numero && distanze[prossimo] >= dist) ++prossimo;
  }
  // Once a frame while braking; `fino_a` the last distance the table is read at (m).
  void passo(macchinista_banco& m, double dist, double v, double fino_a = 0) {
    const double t = tabella_colpi(dist);
    if (!finale && dist <= 8) {
      finale = true;
      if (v <= 7.5 && m.colpi >= 2) m.colpi_d(1);
      m.annota("final at " + std::to_string(dist) + " m, " + std::to_string(v) + " km/h, strokes " +
               std::to_string(m.colpi));
    } else if (!finale && prossimo < numero && dist <= distanze[prossimo]) {
      const double a = distanze[prossimo];
      ++prossimo;
      if (a < fino_a) return;
      if (m.valvola.vuota() && ora_simulata > m.valvola.ultimo_su + 8) {
        sopra = v > t + 2 ? sopra + 1 : 0;
        sotto = v < t - 2 ? sotto + 1 : 0;
      } else {
        sopra = sotto = 0;
      }
      if (m.valvola.vuota() && ora_simulata > m.valvola.ultimo_su + 4) {
        if (m.colpi >= 3 && (v <= t + 1 || (a <= 70 && !(terzo_fino_alla_tabella && v > t + 2)))) m.colpi_d(1);
        else if (m.colpi == 2 && sopra >= 2 && a >= 100) m.colpi_e(1);
        else if (m.colpi == 2 && sotto >= sotto_in_fila && a >= 15) m.colpi_d(1);
        else if (m.colpi == 1 && v >= t && a >= 15) m.colpi_e(1);
      }
      m.annota("at " + std::to_string(a) + " m: " + std::to_string(v) + " km/h, table " + std::to_string(t) +
               ", strokes " + std::to_string(m.colpi));
    }
  }
};

// The steps of a section for the driver who reads the desk: each done the reaction time after
// its cue holds (at once for a key let go on its reading); the keys a step strikes go one after
// the other through the hand.
struct passo_banco {
  std::string nome;
  std::function<bool()> spunto;
  std::function<void()> azione;
  bool subito = false;
};
struct passi_banco {
  explicit passi_banco(lettore_banco::mano& m) : mano(m) {}
  std::vector<passo_banco> elenco;
  size_t prossimo = 0;
  occhio vede;
  sequenza_mano mano;
  bool finiti() const { return prossimo >= elenco.size(); }
  void aggiungi(std::initializer_list<passo_banco> p) { elenco.insert(elenco.end(), p.begin(), p.end()); }
  void batti(std::initializer_list<tasto_guida> t) { mano.aggiungi(t, false); }
  void quadro(macchinista_banco& m) {
    mano.ogni_quadro();
    if (finiti() || !mano.vuota()) return;
    passo_banco& p = elenco[prossimo];
    const bool si = p.spunto();
    if (p.subito ? si : vede.pronto(si)) {
      m.annota(p.nome);
      p.azione();
      vede.azzera();
      ++prossimo;
    }
  }
};

}  // namespace
}  // namespace vardomix::leggimi_sera
