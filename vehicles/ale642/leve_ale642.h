#pragma once
// The ALe 642's handles and desk logic, once per frame: the automatic and straight-air brake
// handles, the hand-brake wheel, the master controller and the reverser moved by their rates
// and drags, the motor cut-out; then the main breaker, the ventilation watch and protections,
// the desk supply states 0 to 4, the converter lamp and the traction lamps.
namespace vardomix {

void ale642_leve();

// Steps the starting-current selector one position, 0 → 1 → 2 → 3 → 2 → 1 → 0 → 1 …
void ale642_selettore_corrente();

}  // namespace vardomix
