#pragma once
// The TAF's starting state: constants and the scenario's start values, the initial electrical
// and air state, and the cab-signalling start.
namespace vardomix {

// Vehicle constants, start position and speed, the cab layout, air volumes and pressures,
// cylinders, switches, battery, motor units, regulation and levers from the scenario.
void taf_inizializza();
// Air pre-charge at 0.2 s steps, pantographs, desk state, battery settling, reverser,
// traction, slip arrays, doors, buttons, timers and every drawn value reset.
void taf_condizioni_iniziali();
// The cab signalling at the start, the random motor-unit failure time, the two-pantograph
// distance.
void taf_inizio_rs();

}  // namespace vardomix
