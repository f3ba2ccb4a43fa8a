#pragma once
// The heads of the signals: the round (or square) disc with its lamp, and the rappel board.
#include <cstdint>

namespace vardomix {

// The disc of one lamp centred at (x, y), scala pixels per metre, showing the lamp code
// (0 nothing, 1 dark, 2 red, 3 yellow, 4 green, 5–7 flashing, 8–9 dark); placca 1 = square plate.
void disegna_disco(double x, double y, double scala, int16_t codice, int32_t galleria, int32_t placca);
// The rappel board centred at (x, y) of the given type (0 bars dark, 1 one bar, 2 two bars).
void disegna_rappel(double x, double y, double scala, int16_t tipo, int32_t galleria);

}  // namespace vardomix
