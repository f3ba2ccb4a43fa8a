#pragma once
// The scenario loader: the scenario record, the route geometry and the object table of the
// scenario named by nome_percorso and nome_treno, the tables derived from them, the consist,
// and the run state brought back to the start of a scenario.
#include <cstdint>
#include <string>
#include <vector>

#include "documents/registrazione_zona.h"
#include "scenario/tipi_scenario.h"

namespace vardomix {

// Load errors.
inline constexpr int16_t errore_scenario_mancante = 1012;   // no usable scenario file
inline constexpr int16_t errore_lunghezza_linea = 1013;     // route length negative or ≥ 2,000,000 m
inline constexpr int16_t errore_geometria_mancante = 1014;  // no route geometry file
inline constexpr int16_t errore_oggetti_mancanti = 1015;    // no object table file
inline constexpr int16_t errore_versione_scenario = 52;     // format version neither 3000 nor 4000

// Loads the scenario; 0 when loaded, else the error number (the steps after the failing one
// are not run). A wrong format version is reported as the fatal error "52" with text 8 before
// anything is sized, and 52 is returned.
int16_t carica_scenario();

// Creates the sprite holders 1 to 169 of Form2.Picture13 (once, at start-up).
void carica_immagini_generale();

// What makes a scenario record unusable, checked right after reading it and before anything
// is sized from it: 0 when usable, else the load error.
int16_t verifica_record_scenario(const tipo_scenario& s);

// The filler samples that keep a continued run recording without a gap from the previous
// scenario's clock to the new one (2 s apart; only the last 6 minutes of a gap above 5 hours).
std::vector<tipo_campione_zona> campioni_riempimento_zona(double ora_precedente, double ora_nuova, double scarto,
                                                          double posizione);

}  // namespace vardomix
