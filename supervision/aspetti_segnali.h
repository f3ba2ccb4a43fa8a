#pragma once
// Signal aspects: what the line signals, the departure and dwarf signals of a station and the
// dwarf signals on the line show, the two judgements on aspects, and the brake test that holds
// the train at a station.
//
// Lamp codes, one decimal digit per lamp: 0 no lamp, 1 dark, 2 red, 3 yellow, 4 green,
// 5 yellow flashing, 6 green flashing, 7 green flashing in the opposite phase. Above 2 is a
// proceed indication; a signal shows stop when lamp 1 is 2 and lamp 2 is below 2.
#include <cstdint>

namespace vardomix {

// aspetto_segnale for the line signal (code 1) of that section and slot: the programmed aspect,
// or stop while its timing holds it; also arms the sudden closure and the 30 km/h rule.
void mt_aspetto_segnale_linea(int32_t sezione, int32_t slot);
// The per-frame departure-signal step of the current station (station 1 while the train stands
// within the departure tolerance).
void mt_aspetto_segnale_partenza();
// Lowers the five departure signals of the current station to stop.
void mt_chiude_segnale_partenza();
// Gives the five departure signals their programmed aspects once the 3 s delay has run out
// (the first call only starts it).
void mt_assegna_segnale_partenza();
// The first departure signal (1…5) showing a proceed indication on lamp 1 or 2, else 0.
int32_t mt_test_segnale_partenza();
// The dwarf signals of the current station and their passing check.
void mt_aspetto_marmotta_stazione();
// The dwarf signal on the line (code 104) of that section and slot and its passing check.
void mt_aspetto_marmotta_linea(int32_t sezione, int32_t slot);
// Value `luce` (1…3 the lamps, 4 the fourth code) of the departure signal of track `binario`
// (1…5) in aspetti_segnali_partenza; outside those ranges a scratch value that reads 0.
int16_t& luce_partenza(int32_t binario, int32_t luce);
// One frame of the brake test.
void mt_prova_freno();
// True when the lamps a, b, c let a train run through without slowing.
bool segnale_via_libera_per_transito(int32_t luce1, int32_t luce2, int32_t luce3);
// Diverging-route speed of the lamp digits a, b, c into appoggio_intero_6 (km/h) and
// appoggio_intero_7 (flag); no matching aspect leaves both untouched.
void velocita_segnale(int32_t luce1, int32_t luce2, int32_t luce3);

}  // namespace vardomix
