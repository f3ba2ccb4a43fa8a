#pragma once
// The ALe 642's pantographs and line supply: raising and lowering through the one-shot
// timers, the catenary swept under each raised pantograph in 0.45 m steps (neutral sections,
// stretches without wire, bridging), the arcs with their penalties, outage and arc zones, the
// voltage at the pantographs with the line drop, the voltmeter, and the pantograph messages.
// Mode 0 resets the step's state at the start of a run; any other mode runs one step.
#include <cstdint>

namespace vardomix {

void ale642_pantografi_linea(int32_t modo);

// The contact step of a further motor car of the consist, run first by the step above.
void ale642_contatto_catenaria(int32_t modo);

}  // namespace vardomix
