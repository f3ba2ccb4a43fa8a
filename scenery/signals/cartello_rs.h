#pragma once
// The cab-signalling board (object 61): a black diamond with a white edge lettered "COD" or
// "NC", with a hatched border (odd parameter 1) and a diagonal bar (2, 3).
#include <cstdint>

namespace vardomix {

// The board of section n, slot k: on the post of the section's signal when that was drawn
// earlier in this section's pass, else on a post of its own 41 m before the section's start.
void disegna_cartello_rs(int32_t n, int32_t k);

}  // namespace vardomix
