#pragma once
// Level crossings on the track bed.

namespace vardomix {

// Draws the road surfaces of the level crossings queued by the level-crossing drawers, over
// the sleepers.
void disegna_pl_mtr();

}  // namespace vardomix
