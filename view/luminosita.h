#pragma once
// Time-of-day lighting: the daylight factor from the simulated clock and the weather, the two
// rules that light an entry of the scenery colour table (in the open and inside tunnels), and
// the palette recompute that relights every entry when the daylight or the headlights moved.
#include <cstdint>

namespace vardomix {

// Outdoor rule: each channel times the largest of luminosita, intensita_fari × h and
// luce_minima / 10 (at most 1), h = riflesso_fari / 14.2857 + 0.3, or 0 when riflesso_fari < 0.
int32_t luminosita_calcola_colore_esterno(double rosso, double verde, double blu, double luce_minima = 0,
                                          double riflesso_fari = 0);
// Tunnel rule: daylight takes no part; h = 0 only when riflesso_fari is exactly -1.
int32_t luminosita_calcola_colore_galleria(double rosso, double verde, double blu, double luce_minima = 0,
                                           double riflesso_fari = 0);

// The daylight factor (0 before 04:00 and after 21:00, ramps 04:00-09:00 and 16:00-21:00)
// times (fattore_meteo + 1) / 2; recomputes the palette when the daylight or the headlight
// intensity moved by more than 0.004 since the last recompute.
void luminosita_orario();

// Recomputes every lit colour of the table (and the fog colour and the rail-top colours).
void luminosita_colori();

// How many times the palette has been recomputed since the start (for tests and benchmarks).
inline int64_t ricalcoli_palette = 0;

}  // namespace vardomix
