#pragma once
// Rivers, roads and railways crossing beneath the line.
#include <cstdint>

namespace vardomix {

// Draws the crossings recorded for the 700 m ahead across the ground of the frame, and the
// ground under the overpasses in view; every track bed calls it after the ground and before
// the ballast.
void disegna_fiume_strada_ferrovia_mtr();
// The visible stretch (near and far metre) of overpass x, between 9 and 500 m ahead; both 0
// when it is not in view.
void cavalcavia_visibili(int32_t x, int32_t& posizione_vicina, int32_t& posizione_lontana);

}  // namespace vardomix
