#pragma once
// Help texts, the scenario's route notes and the running vehicle's key map, each in a text
// window over the whole main window with its print and close buttons.
#include <string>

namespace vardomix {

void istruzioni_brevi_programma__Click();
void istruzioni_programma__Click();
void note_percorso_Click();
void comandi_tastiera__Click();
// The close button of these windows.
void Command20_Click();

// Program path of the running vehicle's key map ("" when the vehicle has none).
std::string file_mappa_tasti();

}  // namespace vardomix
