/*
 * Runs the E.646's circuit on the E.645's stored values and gear factor.
 */
#include "vehicles/e645/trazione_e645.h"

#include "vehicles/e645/stato_e645.h"
#include "vehicles/e646/trazione_e646.h"

namespace vardomix {

void e645_trazione() { e646_circuito_trazione(e645.trazione, fattore_trasmissione_e645); }

}  // namespace vardomix
