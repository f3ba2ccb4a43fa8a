#pragma once
// Contact wires between the anchors the scenery passes leave in punti_polilinea (far point at
// the even index, near point at the odd one: 0-1 the train's track, 2-3 the second track,
// 4-5 and 6-7 the station tracks b1 and b4, 8-9 to 12-13 the extra wires of the through
// stations), with the neutral sections and wire ends of object 30, the spans an overpass
// hides, and the second wire where a single-track line becomes double or the reverse.
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

// Draws the spans of the section from metre m (its near pole) to m + 50; n wires (2 to 4).
void disegna_linea_aerea_tratto_neutro(int32_t m, int32_t n);
// True when an overpass just beyond m hides the span (its far end outside the opening).
bool cavalcavia_test_no_linea_aerea(int32_t m);
// The second wire near a single/double-track change.
void binari_linea_aerea(int32_t m);
// The extra wires 5, 6 and 7 of the through-station layouts, and their anchors carried on.
void fili567();

// The screen point of the wire above the train: the point 5.5 m ahead of the train on the
// straight between line metre m + 50 at lateral offset o_lontano and metre m at o_vicino
// (m), at height h (m).
POINTAPI punto_filo_vicino(int32_t m, double o_lontano, double o_vicino, double h);

// The board and buffer-stop drawers a neutral section or wire end calls, per wire group
// (0 the train's track, 1 the second track, 2 station track b1, 3 station track b4):
// board(kind, metre, station flag) and buffer stop(metre, station flag). Tests replace them.
struct disegnatori_tratto_neutro {
  void (*cartello[4])(int32_t tipo, int32_t metro, int32_t stazione);
  void (*tampone[4])(int32_t metro, int32_t stazione);
};
extern disegnatori_tratto_neutro disegnatori_linea_aerea;
// The drawers of the program, to put back.
extern const disegnatori_tratto_neutro disegnatori_linea_aerea_programma;

}  // namespace vardomix
