#pragma once
// Rivers, roads and railways crossing beneath the line.

namespace vardomix {

// Draws the crossings recorded for the 700 m ahead across the ground of the frame; every
// track bed calls it after the ground and before the ballast.
void disegna_fiume_strada_ferrovia_mtr();

}  // namespace vardomix
