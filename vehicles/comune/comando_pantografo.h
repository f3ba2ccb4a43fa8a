#pragma once
// A locomotive pantograph's command: its switch on the desk and the control circuits start
// the raise (4 s, once the first-raising air is above 4 bar) or the lowering (1 s) by their
// timers; a raise waiting for the air starts by itself once the air has come back.
#include <cmath>
#include <cstdint>

#include "frame/stato_frame.h"
#include "vehicles/e444r/aiuti_e444r.h"

namespace vardomix {

class ControlloTimer;

// One pantograph's step. `manovra` is set to 1 when the switch or the circuits just asked for
// the raise, 2 for the lowering, 0 otherwise. Where `ferma_l_altra` holds, a raise or
// lowering that starts by itself also stops the timer of the other manoeuvre.
void comando_pantografo(int32_t interruttore, int32_t disegnato, int32_t alzato, int32_t& manovra,
                        ControlloTimer& alzata, ControlloTimer& discesa, bool ferma_l_altra);

// Both pantographs of a locomotive (switches T1 and T2 with their timers); without the
// first-raising air (below 1.5 bar) both are down, and with both down there is no line voltage.
void comando_pantografi(bool ferma_l_altra);

// The pantographs' path from punto up to the train's position, examined in steps of at most
// passo m so that no short section is skipped; a punto farther than 20 m from the train, or
// nearer than one step, is taken at the train. esame(punto) runs at every step, at the train's
// position last.
template <typename F>
void scansione_pantografi(double& punto, double passo, F&& esame) {
  const double scarto = std::abs(punto - posizione_treno);
  if (scarto < passo || scarto > 20) punto = posizione_treno;
  do {
    punto = verso_obiettivo(punto, posizione_treno, passo);
    esame(punto);
  } while (punto != posizione_treno);
}

}  // namespace vardomix
