#pragma once
// Kilometre posts beside the line.
#include <cstdint>

namespace vardomix {

// The kilometre post at walk metre i; lato 1 = right, any other value = left.
void disegna_cippo(int32_t i, int32_t lato);

}  // namespace vardomix
