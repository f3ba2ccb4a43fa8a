#pragma once
// The main window's layout and start screen: the screen checks and the layout made once at
// start-up, the placing of the scene canvas by a vehicle, the start screen with the waiting
// picture, the two text bands across the scene, the view-offset buttons and the full redraw.
#include <cstdint>
#include <string>

namespace vardomix {

// Screen checks (width at least 790 pixels, colour depth at least 28 bits: a message
// otherwise) and the layout of the window and its controls.
void sistema_finestre();
// Places the scene canvas for the running vehicle (pixels of the window's drawing area); the
// view-offset buttons follow its left edge.
void posiziona_finestra_scena(int32_t left, int32_t top);

// Shows the start screen with the waiting picture. The picture file is read the first time
// only; a missing file ends the program ("  4587").
void carica_immagine_iniziale();
// Tests: the next call of carica_immagine_iniziale reads the picture file again.
void dimentica_immagine_attesa();

// Full redraw of the running vehicle's scene and desk; hides the waiting picture.
void disegna_una_volta();
// One line of text across the middle, or the bottom, of the scene canvas (size in points),
// centred, in the colour of the scene key "finestra scritta", over the scene.
void scrivi_finestra_centro(const std::string& testo, int32_t dimensione);
void scrivi_finestra_basso(const std::string& testo, int32_t dimensione);

// The view-offset buttons (index 1 up, 0 down) and the close button of the scenario message
// window (index 2).
void Command17_Click(int16_t Index);
// "Cont." of the time frame.
void Command18_Click();

}  // namespace vardomix
