#pragma once
// The E.646's run procedure and its full redraw.
#include <string>

namespace vardomix {

// Runs one whole scenario run of the E.646 on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop.
void e646_corsa();

// Redraws unconditionally the scene and the whole cab desk.
void e646_disegna_una_volta();

}  // namespace vardomix
