#pragma once
// A small line built in code for the tests: 6 km straight and level, two stations, a
// departure signal at each, a protection signal before the second station and a 60 km/h
// speed limit. carica_linea_prova puts it into the shared state the way a scenario load
// leaves it (record, object table, geometry, consist values, run state), without files.
//
//   0 ──── station 1 "Borgo Alto" 300…700 (centro 500) ── departure signal (code 10) at 650 m
//   ──── 60 km/h from 2,000 to 3,000 m ── protection signal (code 1, green) at 3,000 m
//   ──── station 2 "Valle Nuova" 3,500…3,900 (centro 3,700) ── departure signal at 3,850 m ──── 6,000
//
// Line speed 100 km/h elsewhere. Train: 150 m, six coaches, passenger service, door type 1,
// braked-mass class 130. Start 08:00:00; station 1 departs 08:00:00, station 2 is due
// 08:06:00 (the last station). Both stations: departure code 0, door rule 4, dwell 20…40 s.
#include <cstdint>

#include "scenario/tipi_scenario.h"

namespace vardomix {

namespace linea_prova {
inline constexpr int32_t lunghezza = 6000;
inline constexpr double lunghezza_treno = 150;
inline constexpr double ora_partenza = 8 * 3600.0;  // 08:00:00
// Station 2's stopping point: min(fine − 64, centro + train length / 2) = 3,775 m.
inline constexpr int32_t punto_fermata_2 = 3775;
inline constexpr int32_t sezione_protezione = 60;  // code 1 at 3,000 m
inline constexpr int32_t sezione_partenza_1 = 13;  // code 10 of station 1 at 650 m
inline constexpr int32_t sezione_partenza_2 = 77;  // code 10 of station 2 at 3,850 m
}  // namespace linea_prova

// Builds the line into the shared state, clears the run state of the supervision (every
// variable to its start value, the stop and departure timers off) and sets the clock to
// 08:00:00 with the train standing at 1,000 m, on the open line.
void carica_linea_prova();

// Station i of the scenario record (tests change its fields after loading).
tipo_stazione& stazione_prova(int32_t i);
// Puts an object into the first free slot of a section; returns the slot.
int32_t aggiungi_oggetto(int32_t sezione, uint8_t codice, int16_t w1 = 0, int16_t w2 = 0, int16_t w3 = 0,
                         int16_t w4 = 0, uint8_t valore = 0);
// Empties every slot of a section that holds the code.
void togli_oggetti(int32_t sezione, uint8_t codice);
// Line speed byte (units of 5 km/h) of the sections from metre `da` up to, not including, `a`.
void imposta_velocita_linea(int32_t da, int32_t a, int32_t kmh);

// The supervision's run state back to its start values (part of carica_linea_prova).
void azzera_stato_supervisione();

// Loads the default scenario (Prato_Vaiano, train 544) from the program folder as the program
// does, with fatal errors ignored meanwhile: what the start screen shown while loading may
// report (a missing picture) is not the business of a run test. The hook is released after
// the load; a failed load is a fatal test failure.
void carica_scenario_predefinito_senza_fatali();

// The train's own departure signal of the current station shows a proceed indication.
bool partenza_via_libera();

}  // namespace vardomix
