#pragma once
// The TAF's pantographs, line supply and section current limits.
#include <cstdint>

namespace vardomix {

// Mode 0 resets the pantograph, line and message state (run start); any other mode runs one
// frame: pantograph commands through the raise and lower timers, the path of the two
// pantographs (2.5 m and 98.5 m behind the head) over neutral sections and gaps, power cuts,
// arcing sections, line resistance and drop, the two voltmeters and the low-voltage events.
void taf_pantografi_linea(int32_t modo);

// Opens the main breaker (and starts the 10 s on-board wait) when the current through a
// pantograph exceeds the limit of the section class: 0 → 400 A, 3 → 1000 A, 4 → 500 A,
// 5 → 280 A; other classes have no limit.
void taf_limite_corrente(double classe, double corrente);

}  // namespace vardomix
