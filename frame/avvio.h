#pragma once
// The whole life of the program: the main window's load handler Form_Load runs the start-up,
// the outer loop over scenarios and the shutdown, and returns only when the program ends.
// Also the two ways the user leaves: the menu item "Fine" and closing the main window.
#include <cstdint>
#include <string>

namespace vardomix {

void Form_Load();
void fine__Click();
void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);

// The first-scenario file scenari\percorso_iniziale.inf: one line with the route and the
// train, each in double quotes, separated by a comma and ended by CR LF.
std::string percorso_file_iniziale();
// Creates the file with the route "Prato_Vaiano" and the train "544" when it is missing, then
// reads its two fields into nome_percorso and nome_treno. False when it could be neither
// read nor created (the names are then those defaults).
bool leggi_percorso_iniziale();
// The file's line for a route and a train.
std::string riga_percorso_iniziale(const std::string& percorso, const std::string& treno);

// The vehicle type of the last run procedure dispatched ("" before any), restored at the
// shutdown so that the run-recording chart matches the last vehicle.
inline std::string ultimo_tipo_mezzo;

// Tests: called by the outer loop right before each scenario load.
inline void (*osservatore_caricamento)() = nullptr;

// Runs the run procedure of a vehicle code; false for a code that is none of the five
// (the outer loop then ends).
bool esegui_corsa_mezzo(const std::string& codice);

}  // namespace vardomix
