#pragma once
// Row routines of the station layouts 7, 760 and 460: one track-bed row inside the station
// (riga_corrente), with the two counters of rail-top and glint rows. Layout 7 has seven
// tracks (A and B on the left of the line, A', B', C, D and E on the right), layout 760 the
// same with longer eases beginning 50 m outside the station, layout 460 only A, B, A', B'.
#include <cstdint>

namespace vardomix {

void stazione7(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazione760(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazione460(int32_t& indice_riflessi, int32_t& indice_superficie);

// --- Pieces of the row, exposed for the station passes and for checks ----------------------
// Ease of the station ends, (d/L)^(2 − 2d/L), and of the further tracks, (d/L)^(2 − d/L).
double addolcimento_estremi_stazione(double d, double L);
double addolcimento_binari_esterni(double d, double L);

// Offsets (mm) of the tracks of one row: a (A), b (B), c3, c4, c5 (C, D, E, written 4410 − c),
// and the row's distances from the ends as the platforms use them (m).
struct offsets_stazione7_460 {
  double a = 0, b = 0, c3 = 0, c4 = 0, c5 = 0;
  double di = 0, df = 0;
};
// The offsets at dI metres past the start and dF before the end; prima_riga: the frame's first
// (farthest) station row, which keeps B and the further tracks on the line; lungo: the eases
// of layouts 760 and 460, measured from 50 m outside the station.
void offsets_stazione7(double dI, double dF, bool prima_riga, bool lungo, offsets_stazione7_460& o);

// Metres past the start where the near ends of the right-hand platform boxes 1 and 2 lie: fixed
// until the train is well inside the station, then 15 and 35 m ahead of it.
int32_t fine_vicina_box_1();
int32_t fine_vicina_box_2();

}  // namespace vardomix
