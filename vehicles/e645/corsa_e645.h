#pragma once
// The E.645 (the E.646's code with the E.645's constants)'s run procedure and its full redraw.
#include <string>

namespace vardomix {

// Runs one whole scenario run of the E.645 (the E.646's code with the E.645's constants) on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop.
void e645_corsa();

// Shows or hides the E.645's further-controls panel (its own pictures).
void e645_mostra_altri_comandi();

}  // namespace vardomix
