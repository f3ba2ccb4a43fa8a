#pragma once
// Bridge track bed: where the line crosses a bridge the ground beside the ballast becomes the
// bridge deck, two strips from the ballast out to the edges of the track formation on the
// screen rows between the bridge's start and end.

namespace vardomix {

// Paints the deck strips of the bridges of ponti_inizio / ponti_fine (nothing when no bridge
// lies within 700 m ahead and ends more than 9 m ahead).
void disegna_ponte_m_t_r();

}  // namespace vardomix
