#pragma once
// Level crossings on the track bed.
#include <cstdint>

namespace vardomix {

// Draws the road surfaces of the level crossings queued by the level-crossing drawers, over
// the sleepers, and empties the queues.
void disegna_pl_mtr();
// The crossing's identification plates at metre n (20 m before the crossing): d = 0 none, 1 the
// left plate only (drawn down to 4 m ahead), 2 also the right one (down to 10 m ahead).
void disegna_pl_tabella_identificativa(int32_t n, int32_t d);

}  // namespace vardomix
