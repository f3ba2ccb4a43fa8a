#pragma once
// The art. 53bis board: a light plate with a chequer of four dark blocks in two columns, in the
// colours of the level-crossing warning boards, on its own post where no catenary mast carries
// it. The board routine of the signs calls it at a pole position with the board already placed
// (tavola_x, tavola_y, tavola_larghezza, tavola_altezza, distanza_oggetto).
#include <cstdint>

namespace vardomix {

// Draws the board of section s (its covered flag chooses the tunnel colours and drops the post).
void disegna_tavole_art_53bis(double s);

}  // namespace vardomix
