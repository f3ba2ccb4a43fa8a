#pragma once
// The TAF's run procedure and its full redraw.
#include <string>

namespace vardomix {

// Runs one whole scenario run of the TAF on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop.
void taf_corsa();

// Redraws unconditionally the scene and the whole cab desk.
void taf_disegna_una_volta();

// Loads the desk bitmaps for the current layout_banco_completo.
void taf_carica_bitmap();
// Reads a cab layout file (full path) into the desk layout positions; a missing file ends
// the program ("  20B").
void taf_carica_cabina(const std::string& percorso);

}  // namespace vardomix
