#pragma once
// The two start-up operations of an E.444R run: the locomotive's constants with the start
// position and the values taken from the scenario, then the initial electrical and pneumatic
// state with the air pre-charge.
namespace vardomix {

// Constants, start position and speed, pressures, switches, lights and battery from the
// scenario record; reads the cab layout file.
void e444r_inizializza();

// Air pre-charge at a fixed 0.2 s step, pantographs, desk power, reverser, combinator, notch,
// starting current and field weakening; forces the first drawing of every desk element.
void e444r_condizioni_iniziali();

// Sets every drawn-value memory of the desk to a value that forces the next drawing (called
// by e444r_condizioni_iniziali; the desk painters add their own copies here).
void e444r_invalida_disegni();

}  // namespace vardomix
