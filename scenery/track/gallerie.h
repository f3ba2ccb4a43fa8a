#pragma once
// The inside of a tunnel as the driver sees it: the walls as rings between cross-sections of
// one 18-point arch, the far end as the bright exit opening or a dark closed arch where the
// tunnel bends out of sight, and the floor with the rail tops lit by the headlights. The
// scenery passes call galleria_prospettiva at every boundary metre whose nearer section is
// covered; the mountain and portal over the entrance are painted later, over the interior.
#include <cstdint>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// Boundary metre metro_disegno (a multiple of 50) whose nearer section is covered: the exit
// test, the floor once per tunnel and frame, and the one or two cross-sections of the boundary.
void galleria_prospettiva();
// Stores the exit arch at metre e in the half of the section ring the next section leaves
// alone; paints nothing.
void fine_galleria(int32_t e);
// The tunnel floor and the rail tops inside it.
void galleria_mtr();
// Stores the cross-section arc at metre r and paints one ring of wall, or the closed end.
void galleria_sezione(int32_t r);

// --- Geometry shared with the mountains ---------------------------------------------------
// The tunnel lists with every index outside 1…numero_montagne reading as "no tunnel" (0).
int32_t inizio_montagna(int32_t k);
int32_t fine_montagna(int32_t k);
// The point a metres to the right of the line point of metre x.
tipo_punto punto_laterale(int32_t x, double a);
// |lateral / depth| of a world point as seen from the eye: the tangent of its angle off the
// view direction.
double fattore_fuori_asse(const tipo_punto& q);
// Perpendicular distance of a from the straight line through b and c, in the ground plane.
double distanza_da_retta(const tipo_punto& a, const tipo_punto& b, const tipo_punto& c);

}  // namespace vardomix
