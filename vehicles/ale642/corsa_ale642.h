#pragma once
// The ALe 642's run procedure and its full redraw.
#include <string>

namespace vardomix {

// Runs one whole scenario run of the ALe 642 on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop.
void ale642_corsa();

// Redraws unconditionally the scene and the whole cab desk.
void ale642_disegna_una_volta();

}  // namespace vardomix
