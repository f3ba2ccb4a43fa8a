#pragma once
// The E.444R's cab-signal display: key switch, code lamps, status lamps and PMF lamps.
#include <cstdint>

namespace vardomix {

// Start of the run's cab-signal state and lamps, with a forced first redraw (last set-up step).
void e444r_inizio_rs();
// Resets the cab-signal state for a mode change; 0 also shows every lamp unlit.
void e444r_azzera_rs(int32_t modo);
// Updates the two mode-dependent lamp states, draws every lamp whose state changed and
// records the drawn mode in rs_modo_disegnato.
void e444r_disegna_rs();

}  // namespace vardomix
