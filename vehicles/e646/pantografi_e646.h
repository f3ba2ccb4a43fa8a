#pragma once
// The E.646's two pantographs and the supply they take (the E.645 runs the same code): raising
// and lowering from the desk switches, the wire under each raised pantograph (live, neutral
// section, none), the arcs and the line messages, the line current and voltage, the voltmeter,
// and the driver's errors of the pantographs and of closing the breaker with loads on.
#include <cstdint>

namespace vardomix {

// modo 0 resets the pantograph and line state; any other value runs one frame.
void e646_pantografi_linea(int32_t& modo);

}  // namespace vardomix
