#pragma once
// The run recording (zone): samples appended to scenari\zona.tmp while a recording runs.
#include <cstdint>

namespace vardomix {

// One recording sample (6 bytes in the file).
struct tipo_campione_zona {
  int16_t velocita = 0;    // speed × 100
  int16_t odometro = 0;    // m, the recording's odometer
  uint8_t ora = 0;         // hour of the simulated clock
  uint8_t indicatori = 0;  // flags
};

// Starts a new recording (menus, file, random offset).
void zona_inserisci_Click();
// True while a recording is under way (the menu item that takes it out is enabled).
bool registrazione_zona_in_corso();
// Appends one sample to the open recording file; false when no file is open.
bool scrivi_campione_zona(const tipo_campione_zona& campione);

// At most every 2 s of simulated time: appends one sample to the run recording (every frame).
void zona_memorizza();

// Closes the run-recording file when it is open (the program's shutdown).
void zona_chiudi_file();
// Opens scenari\zona.tmp as the run-recording file, positioned after its last sample, so that
// the recording goes on appending (after a saved run state was written or restored).
void zona_apri_file_in_coda();

}  // namespace vardomix
