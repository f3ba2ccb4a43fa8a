#pragma once
// The E.645's traction circuit: the E.646's circuit with the E.645's gear and its own working
// values.
namespace vardomix {

// The E.645's gear factor in the speed term of the motor current and in the tractive effort
// (the E.646's is 1.1750819672131148).
inline constexpr double fattore_trasmissione_e645 = 1.4863387978142077;

// One frame of the E.645's traction circuit.
void e645_trazione();

}  // namespace vardomix
