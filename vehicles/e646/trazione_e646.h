#pragma once
// The E.646's traction circuit: the notch turned into a motor current through the motor
// groupings, the starting rheostat and the field weakening; the line-voltage relay, the
// grouping transitions, the maximum-current protections and the reverse-running trip.
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

// The E.646's gear factor in the speed term of the current and in the tractive effort.
inline constexpr double fattore_trasmissione_e646 = 1.1750819672131148;

// One frame of the circuit with its own working values and gear factor (the E.645 runs it
// with its copies and its gear).
void e646_circuito_trazione(tipo_trazione_e646& r, double fattore_trasmissione);

// The E.646's traction step.
void e646_trazione();

}  // namespace vardomix
