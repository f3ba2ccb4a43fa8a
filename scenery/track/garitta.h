#pragma once
// The guard huts beside the line.
#include <cstdint>

namespace vardomix {

// Draws the guard hut (object 11) of the section.
void disegna_garitta(int32_t sezione);

}  // namespace vardomix
