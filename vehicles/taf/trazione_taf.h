#pragma once
// The TAF's traction: torque levers, automatic speed regulation, the interlocks, the two motor
// units with their ramps and anti-slip states, the electric brake and the motor current.
namespace vardomix {

// One traction step per frame.
void taf_trazione();
// The automatic regulation's effort target, N (negative = braking).
double taf_sforzo_regolazione_velocita();
// One unit's effort moved toward its target (rate in N/s); unit 0 or 1.
double taf_rampa_sforzo(double sforzo, double obiettivo, double velocita, int unita);
// The unit's effort limit from its anti-slip state, never below 0.
double taf_stato_unita_motrici(int unita);

}  // namespace vardomix
