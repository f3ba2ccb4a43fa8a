#pragma once
// The row builders of the station track beds: each computes one track-bed row that lies inside
// the station (riga_corrente at metro_disegno + frazione_metro) in the station's own geometry —
// its extra tracks eased in and out at the ends, the main tracks spread where an island
// platform lies between them, and two platforms grown as polygons one pair per row. The two
// counters are the next rail-top and glint rows; a builder advances them for its row.
#include <cstdint>

namespace vardomix {

// Double-track layouts: 24 (both main tracks, two side tracks, or spread mains around an
// island), 23 (a side track 10 m to the left, 65 m eases) and 2360 (the same with 160 m eases
// beginning 50 m outside the station).
void stazione24(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazione23(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazione2360(int32_t& indice_riflessi, int32_t& indice_superficie);
// Single-track layouts: a crossing station (bu2, bu260 with the longer eases) and a station
// with the line's track only (bu1, platforms by estensione_marciapiede_a/_b).
void stazionebu2(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazionebu260(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazionebu1(int32_t& indice_riflessi, int32_t& indice_superficie);

// Vertical lift (px) of a platform end at line metre E lying between row r and the row
// before it, scaled by k; 0 for the nearest row, which has no nearer row to measure against.
double correzione_fine_marciapiede(double E, double k, int32_t r);

}  // namespace vardomix
