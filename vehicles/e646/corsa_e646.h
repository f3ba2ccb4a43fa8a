#pragma once
// The E.646's run procedure and its full redraw. The E.645 runs the same loop with four steps
// of its own, given as a vehicle variant.
#include <string>

#include "vehicles/e646/stato_e646.h"

namespace vardomix {

// The steps in which the E.645's run differs from the E.646's: its desk bitmaps, its sound
// set, its motor-sound stream and its traction circuit (which keeps its own working values).
struct variante_corsa_e646 {
  void (*carica_bitmap)();
  void (*carica_suoni)();
  void (*flusso_motori)();
  void (*trazione)();
  tipo_trazione_e646* valori_trazione;  // the traction circuit's own record
};

// The E.646's own steps.
const variante_corsa_e646& variante_e646();

// One whole run with the given variant: set-up, then one frame per pass until the run is
// left. Returns as soon as esci_scenario is non-zero at one of its exit points (also inside
// the pause loop); with fine_programma set, or after refusing the desk mode, it sets
// esci_scenario to 1 and tipo_mezzo to "".
void e646_esegui_corsa(const variante_corsa_e646& variante);

// Runs one whole scenario run of the E.646 on the loaded scenario.
void e646_corsa();

// Redraws unconditionally the scene and the whole cab desk.
void e646_disegna_una_volta();

}  // namespace vardomix
