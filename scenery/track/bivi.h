#pragma once
// The junctions of the line: the junction table (stato_track.h) and the drawing of the active
// junctions.
#include <cstdint>

namespace vardomix {

// Draws the active junction described by that slot (object 95) and keeps its table entry.
void disegna_bivio(int32_t sezione, int32_t slot);
// The rail tops of a junction's diverging track inside a tunnel (the tunnel floor calls it).
void disegna_bivio_galleria_rotaie();

// The catenary poles along the diverging tracks of the junctions in view, for the section at
// metro_disegno.
void disegna_bivio_paloni();

}  // namespace vardomix
