#pragma once
// The TAF's run procedure and its full redraw.
#include <string>

namespace vardomix {

// Runs one whole scenario run of the TAF on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop. Set-up: constants and start
// state with the cab layout, key bindings, desk pictures, desk channel map, sounds, initial
// conditions with the air pre-charge, position references, the pantograph and line reset,
// the saved run state when asked, colours ("  1526" when a record is cut short), the first
// full drawing, the motor stream, the tick base, resume, sound restore, cab-signal start. Each
// frame: reset, pause loop, clock, handles, first-raising compressor, battery, auxiliary
// current, power-on and breaker, traction, pantographs and line, supervision checks, sounds,
// cab-signal mode change, orchestrator, door sounds, scenario events, motion, obstacles, the
// main compressor, position references, the drawing block and the yield. The run's steps are
// reported to osservatore_corsa (vehicles/e444r/corsa_e444r.h) as the E.444R's are.
void taf_corsa();

// Redraws unconditionally the scene and the whole cab desk.
void taf_disegna_una_volta();

// Loads the desk bitmaps for the current layout_banco_completo.
void taf_carica_bitmap();
// Reads a cab layout file (full path) into the desk layout positions; a missing file ends
// the program ("  20B").
void taf_carica_cabina(const std::string& percorso);

}  // namespace vardomix
