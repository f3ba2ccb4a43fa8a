#pragma once
// The junctions of the line: the junction table (bivi, stato_track.h) filled from the junction
// objects (code 95) met by the drawing, the centreline of each diverging track, and the
// catenary of the junctions (their own poles and the wide portal over line and branch).
#include <cstdint>

namespace vardomix {

// Registers the junction of that slot (or finds the junction a referring slot points at) and
// draws the wide portal when the section lies where line and branch still run close together.
void disegna_bivio(int32_t sezione, int32_t slot);
// Computes the 1401-point centreline and the close-running extent of table entry indice (0…4).
void disegna_bivio_memorizza(int32_t indice);
// 1 when any value is above 3000 or not at least −2000 (NaN included), else 0: the junction
// poles draw a part only where its coordinates give 0.
int32_t controllo_limiti(double a, double b, double c, double d, double e, double f);

// The rail tops of a junction's diverging track inside a tunnel (the tunnel floor calls it).
void disegna_bivio_galleria_rotaie();

// The catenary poles along the diverging tracks of the junctions in view, for the section at
// metro_disegno.
void disegna_bivio_paloni();
// One portal spanning line and branch at section metre it, ib metres along the branch of
// junction indice.
void disegna_bivio_palone_largo(int32_t it, int32_t ib, int32_t indice);

}  // namespace vardomix
