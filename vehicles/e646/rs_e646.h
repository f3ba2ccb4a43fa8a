#pragma once
// The E.646's cab-signal state on its desk: the reset of the state and the update of what the
// desk shows (the code, the key position, the repetition lamps).
#include <cstdint>

namespace vardomix {

// modo 0: full reset with the lamps shown off; 1: reset without drawing.
void e646_azzera_rs(int32_t modo);
// Brings the shown code, the key and the repetition lamps up to the cab-signal state.
void e646_disegna_rs();

}  // namespace vardomix
