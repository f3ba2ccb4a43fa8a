#pragma once
// The start of an E.646 run (the E.645 runs the same procedures): constants, the train's start
// position and speed, the cab layout, the air system and the switches from the scenario; the
// air pre-charge and the electrical, handle and traction state the scenario implies; the
// warm-up of the battery and the start of the cab signalling.
namespace vardomix {

void e646_inizializza();
void e646_condizioni_iniziali();
void e646_inizio_rs();

}  // namespace vardomix
