#pragma once
// The competition mode's integrity encoding and its score file. The check values tie a score to
// the scenario it was driven on: the names of line and train, and the object table. The line
// builder, which writes the value into each scenario, computes it with its own code; a test
// holds the two to the same values.
#include <cstdint>
#include <string>
#include <vector>

namespace vardomix {

// Check value of the lower-cased train and line titles of the loaded scenario (0 … 999,982).
int32_t calcola_controllo_nomi();
// Check sum of the loaded object table: each slot's four words and parameter byte and each
// section's six trailing bytes, not the code bytes (0 … 1,000,002).
int32_t calcola_controllo_tratte();
// The competition value a scenario must carry (scenario.codice_gara) to be driven in a
// competition: the sum of the two check values.
int32_t codice_gara_atteso();
// Score code of the last four decimal digits of n: five decimal digits, the first always 1.
int32_t scrivi_codice_punteggio(int32_t n);

// The twelve lines of punteggio.txt for a run with that total and those two score codes.
std::vector<std::string> righe_file_punteggio(int64_t totale, int32_t codice_1, int32_t codice_2);
// Writes punteggio.txt in the program folder (whole, CR LF); false when it cannot be written.
bool scrivi_file_punteggio(int64_t totale, int32_t codice_1, int32_t codice_2);

}  // namespace vardomix
