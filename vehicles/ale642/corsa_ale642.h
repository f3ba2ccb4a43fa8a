#pragma once
// The ALe 642's run procedure and its full redraw.
#include <string>

namespace vardomix {

// Runs one whole scenario run of the ALe 642 on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop. With the physical desk in use
// the ALe 642 refuses to run: a message box, and tipo_mezzo emptied so that the program ends.
// Set-up: constants and start state with the cab layout, key bindings, desk bitmaps, sounds,
// initial conditions with the air pre-charge, position references, pantograph and line reset,
// the saved run state when asked, instrument colours (a record cut short ends the program,
// "  1526"), the first full drawing, the motor stream, the start tick, resume, sound restore
// and the cab-signal start. Then one frame per pass, in the order of the E.444R's.
void ale642_corsa();

// Redraws unconditionally the scene and the whole cab desk.
void ale642_disegna_una_volta();

}  // namespace vardomix
