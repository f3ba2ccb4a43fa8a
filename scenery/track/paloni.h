#pragma once
// Catenary pole type and pole placement: which pole type stands at a metre of the line,
// whether a metre lies inside a junction span (no line pole stands there), the wire zones of
// the current station, and the lengthened left cantilever over a single/double-track
// transition.
#include <cstdint>

namespace vardomix {

// The pole type at the metre (0 no catenary, 1 type-1 poles, 2 a type-2 portal): the last
// change of tabella_paloni at or before the metre (metres below 50 read as 50), 0 when none.
// A portal becomes type 1 on single track and around a station whose layout is not a
// portal layout (metro_disegno within 39 m of the station).
int32_t tipo_paloni(int32_t metro);
// True when the metre lies inside the span of junction j (0…4) of bivi.
bool bivio_no_palone(int32_t metro, int32_t j);
// True when the metre lies inside the span of any junction.
bool bivio_no_paloneb(int32_t metro);
// zona_fili_stazione and zona_fili_stazione_interna from the station distances of the walk.
void binari_paloni_in_stazione_calcola();
// In the middle of a single/double-track transition, the left cantilever lengthened to carry
// the second wire (moves anchor point 3 of punti_polilinea there).
void binari_paloni(int32_t metro);

}  // namespace vardomix
