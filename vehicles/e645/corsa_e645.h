#pragma once
// The E.645's run procedure: the E.646's run with the E.645's desk pictures, sound set, motor
// stream and traction circuit.
#include "vehicles/e645/banco_e645.h"
#include "vehicles/e646/corsa_e646.h"

namespace vardomix {

// The E.645's four steps of the E.646's run.
const variante_corsa_e646& variante_e645();

// Runs one whole scenario run of the E.645 on the loaded scenario; returns as soon as
// esci_scenario is non-zero, also from inside the pause loop. With the desk mode on it only
// shows the refusal and returns with tipo_mezzo "" and esci_scenario 1.
void e645_corsa();

}  // namespace vardomix
