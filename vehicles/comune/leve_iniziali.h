#pragma once
// Starting positions of the driver's handles taken from a scenario record. A record is a
// file anyone may write: whatever it holds, a handle starts within its travel, and a value
// that is no number at all (NaN, an infinity) starts the handle at rest, so no later
// arithmetic on a position (a knob drawn by its offset, a notch counted from it) can overflow.
#include <cstdint>

namespace vardomix {

// The value within basso…alto; NaN and ±inf give riposo.
double leva_iniziale(double valore, double basso, double alto, double riposo);

// The reverser's starting position: −1 (reverse), 0 (neutral) or 1 (forward); a value beyond
// them gives the nearer end.
int32_t invertitore_iniziale(int32_t valore);

// The automatic brake valve's starting pressure, bar, from the record's valve setting: exactly
// 5.0 starts at 5.1, then within 2.73…5.4; a value that is no number starts the valve in the
// running position (5.1, as the setting 5.0 does).
double rubinetto_freno_iniziale(double impostazione);

}  // namespace vardomix
