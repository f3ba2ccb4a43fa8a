#pragma once
// The keyboard of the scripted drives: a binding of a vehicle's installed key file (key code,
// shift bits 1 Shift, 2 Ctrl) pressed and released through the main window's key handlers; and
// the program's windows answered as a drive answers them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "vehicles/e444r/corsa_e444r.h"

namespace vardomix {
namespace {

// The program's questions as a drive answers them, each one logged: the question to quit the
// program (text 42) yes, any other yes/no question no (a run-ending question so answered ends
// the run and the test sees why), every other window its default button.
inline void rispondi_come_la_guida() {
  azzera_finestre_richieste();
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    std::printf("finestra: %s\n", prompt.c_str());
    return prompt == testi(42) ? vbYes : (stile & 7) == vbYesNo ? vbNo : risposta_predefinita(stile);
  });
}
// After the drive: no run watcher, the windows answered by the program's own default again.
inline void fine_della_guida() {
  osservatore_corsa = nullptr;
  imposta_risposta_finestre(nullptr);
}

struct tasto_guida {
  int16_t codice;
  int16_t shift;
};

inline void premi(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyDown(k, t.shift);
}
inline void rilascia(tasto_guida t) {
  int16_t k = t.codice;
  Form_KeyUp(k, t.shift);
}
// A key typed: pressed now, released at the next frame, so that the models see it held for
// one frame as they would see a real key stroke.
std::vector<tasto_guida> da_rilasciare;
inline void batti(tasto_guida t) {
  premi(t);
  da_rilasciare.push_back(t);
}
inline void rilascia_battuti() {
  for (tasto_guida t : da_rilasciare) rilascia(t);
  da_rilasciare.clear();
}

// A held key, pressed or released only when its wanted state changes.
struct tasto_tenuto {
  tasto_guida t;
  bool giu = false;
  void tieni(bool voglio) {
    if (voglio == giu) return;
    voglio ? premi(t) : rilascia(t);
    giu = voglio;
  }
};

inline double kmh() { return velocita_treno * 3.6; }

}  // namespace
}  // namespace vardomix
