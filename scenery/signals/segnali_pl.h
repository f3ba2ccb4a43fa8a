#pragma once
// The signals that guard level crossings: the protection signal (object 55) and the warning
// signal (object 56) of a crossing without barriers, and a crossing's own protection signal,
// drawn by the main-signal painter in place of a main signal when the signal's section holds
// an object 103. Each carries an "nPL" plate when it guards two or more crossings.
#include <cstdint>

namespace vardomix {

// Object 55 (parameter 1 = crossings, parameter 2 ≠ 0 = the lamp flashes) of section n, slot k.
void disegna_segnale_protezione_pl_senza_barriere(int32_t n, int32_t k);
// Object 56 (parameter 1 = crossings) of section n, slot k.
void disegna_segnale_attenzione_pl_senza_barriere(int32_t n, int32_t k);
// The own protection signal at the metre, galleria = tunnel flag of its section, aspetto 2 red
// row, 3 yellow row, 4 green column, forma 2 = rectangular plate, lato 0 left, 1 right, for n
// crossings. Leaves proiezione_x at the signal and proiezione_y below its head (and plate).
void disegna_segnale_protezione_propria_pl(int32_t metro, int32_t galleria, int16_t aspetto, int32_t forma,
                                           int32_t lato, int32_t n);

}  // namespace vardomix
