#pragma once
// What every manual drive shares: the driver's reaction time, and the final evaluation read
// from the texts drawn over the view and printed as the drive's last line.
//
// A manual drive acts on what its section tells the driver to watch. A person does not act in
// the frame a cue appears: each action started on a cue (a key struck or pressed to be held)
// comes `reazione_s()` seconds of simulated time after the cue was first seen, as
// VARDOMIX_REAZIONE_S gives (default 2.0, a person's unhurried pace; the sweep beside the tests
// also runs 1.0). Letting go of a held key on its reading (a needle,
// a lever's scale) is the hand following what it moves and comes at the reading.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/testi.h"
#include "platform/gdi.h"

namespace vardomix::leggimi_valutazione {
namespace {

// Seconds from a cue to the driver's action.
double reazione_s() {
  const char* v = std::getenv("VARDOMIX_REAZIONE_S");
  if (v == nullptr || *v == 0) return 2.0;
  const double s = std::strtod(v, nullptr);
  return s >= 0 && s < 30 ? s : 2.0;
}

// A cue seen, and the driver's hand after it: `pronto(visto)` is true once the cue has held
// (or has once been seen, for a cue that passes) for the reaction time.
struct reazione {
  double visto_alle = -1;  // s of simulated time the cue was first seen, -1: not yet
  void azzera() { visto_alle = -1; }
  bool pronto(bool visto, double adesso) {
    if (visto && visto_alle < 0) visto_alle = adesso;
    return visto_alle >= 0 && adesso >= visto_alle + reazione_s();
  }
};

// The evaluation rows as drawn over the view: "Penalità di servizio:  P", "Errori di
// condotta:  E", "Punti di penalità:  Q", "Totale delle penalità:  T".
struct valutazione_letta {
  bool disegnata = false;  // the total's row was drawn
  long servizio = -1, errori = -1, punti = -1, totale = -1;
};

// Keeps the evaluation's texts drawn while it lives (every other drawing call, the information
// rows drawn each frame among them, is dropped at each `sfoltisci`, so a long wait keeps little),
// and reads the evaluation from them.
struct registro_valutazione {
  std::vector<chiamata_gdi> disegni;
  bool attivo = false;
  void avvia() {
    disegni.clear();
    registro_gdi = &disegni;
    attivo = true;
  }
  void ferma() {
    if (registro_gdi == &disegni) registro_gdi = nullptr;
    attivo = false;
  }
  ~registro_valutazione() { ferma(); }
  // The rows the evaluation is read from: the arrival, service penalties, driving errors,
  // penalty points, total.
  static constexpr int righe[] = {98, 100, 102, 172, 106};
  // Call once a frame: drops all but the evaluation's rows.
  void sfoltisci() {
    if (!attivo) return;
    std::erase_if(disegni, [](const chiamata_gdi& c) {
      if (c.tipo != tipo_chiamata_gdi::testo) return true;
      for (int r : righe)
        if (c.testo.rfind(testi(r) + "  ", 0) == 0) return false;
      return true;
    });
  }
  static long valore(const std::vector<chiamata_gdi>& d, int voce) {
    const std::string c = testi(voce) + "  ";
    long v = -1;
    for (const chiamata_gdi& k : d)
      if (k.tipo == tipo_chiamata_gdi::testo && k.testo.rfind(c, 0) == 0) v = std::strtol(k.testo.c_str() + c.size(), nullptr, 10);
    return v;
  }
  valutazione_letta leggi() const {
    valutazione_letta v;
    v.servizio = valore(disegni, 100);
    v.errori = valore(disegni, 102);
    v.punti = valore(disegni, 172);
    v.totale = valore(disegni, 106);
    v.disegnata = v.totale >= 0;
    return v;
  }
  bool disegnata() const { return valore(disegni, 106) >= 0; }
};

// The drive's last line: the stops made of the scenario's, and the evaluation's rows.
void stampa_valutazione(int fatte, int previste, const valutazione_letta& v) {
  std::fflush(stdout);
  std::printf("valutazione: fermate %d di %d, penalità di servizio %ld, errori di condotta %ld, punti di penalità %ld\n",
              fatte, previste, v.servizio, v.errori, v.punti);
  std::fflush(stdout);
}

}  // namespace
}  // namespace vardomix::leggimi_valutazione
