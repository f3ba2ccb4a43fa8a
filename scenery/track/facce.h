#pragma once
// One flat face of a mountain: a quadrilateral of world vertices (vertici_montagna) cut to the
// horizontal field of view in the ground plane before it is projected, so that corners far
// outside the view or behind the eye never reach the projection.
#include <cstdint>

namespace vardomix {

// Face a1 lower right, a2 lower left, a3 upper left, a4 upper right (as seen from outside the
// mountain; a1, a2 on the ground, a3, a4 raised): one filled polygon on the scene canvas in
// the fill colour with the outline colour, or nothing when the face is out of the field or
// turned away. The polygon is built in punti_traversine_vicine from index 0.
void disegna_quadrilatero(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t bordo, int32_t riempimento);

}  // namespace vardomix
