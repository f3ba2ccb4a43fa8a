#pragma once
// The E.646's driver's handles, once per frame before the drawing block: reverser,
// field-weakening knob, automatic and straight-air brake handles, whistle handle, hand brake,
// the master controller with its speed modes and latch, the notch, the main breaker, the REC
// lamp, the desk power-up and the relay-lamp reset. The E.645 runs the same code.
#include <cstdint>

namespace vardomix {

// The handle position (fraction of the travel) of a notch 0…60; the transition positions are
// skipped, so notches 32, 43, 52 and 60 give 32/63, 44/63, 54/63 and 1.
double e646_frazione_tacca(int32_t tacca);

void e646_leve();

}  // namespace vardomix
