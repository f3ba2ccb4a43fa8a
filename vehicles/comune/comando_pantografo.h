#pragma once
// A locomotive pantograph's command: its switch on the desk and the control circuits start
// the raise (4 s, once the first-raising air is above 4 bar) or the lowering (1 s) by their
// timers; a raise waiting for the air starts by itself once the air has come back.
#include <cstdint>

namespace vardomix {

class ControlloTimer;

// One pantograph's step. `manovra` is set to 1 when the switch or the circuits just asked for
// the raise, 2 for the lowering, 0 otherwise. Where `ferma_l_altra` holds, a raise or
// lowering that starts by itself also stops the timer of the other manoeuvre.
void comando_pantografo(int32_t interruttore, int32_t disegnato, int32_t alzato, int32_t& manovra,
                        ControlloTimer& alzata, ControlloTimer& discesa, bool ferma_l_altra);

}  // namespace vardomix
