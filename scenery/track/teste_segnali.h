#pragma once
// The parts of a light-signal head, drawn at a pixel centre (x, y) with rx the projected width
// of one metre at the signal: one light on its disc or square sail plate, the arrow board and
// the rappel board. Plates fade with distanza_segnale; lamps, the lit arrow and the rappel
// bars are only fogged. And the inset that repeats the departure signal concerning the train
// in the lower left of the view.
#include <cstdint>

namespace vardomix {

// Light aspects: 0 nothing, 1 dark lamp, 2 red, 3 yellow, 4 green, 5 yellow flashing, 6 green
// flashing, 7 green flashing in the opposite phase; other values a dark lamp. The flashing
// phase is the computer clock's tenths of a second modulo 16 (lit above 8), not the
// simulated time. galleria nonzero: inside a tunnel (no rim, no sail, plates fade to black).
void disegna_disco(double x, double y, double rx, int32_t aspetto, int32_t galleria, int32_t vela);
// Arrow board; accesa ≥ 1 lights the arrow.
void disegna_freccia(double x, double y, double rx, int32_t accesa);
// Rappel board with codice 1 (one bar) or 2 (two bars) lit; other codes show the board only.
void disegna_rappel(double x, double y, double rx, int32_t codice, int32_t galleria);

// The current station's departure signal for the train, repeated in the inset at the running
// vehicle's "ridisegna segnale" position; leaves the projection values as it found them.
void ripeti_segnale_stazione();

// The position of the inset's top-left corner (scene pixels), taken from the running
// vehicle's cab layout.
struct posizione_riquadro_segnale {
  int32_t x;
  int32_t y;
};
posizione_riquadro_segnale posizione_ripetizione_segnale();

}  // namespace vardomix
