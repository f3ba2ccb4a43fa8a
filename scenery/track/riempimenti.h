#pragma once
// The fillers of the track bed: bands of the row outlines filled with one horizontal line per
// screen row, rails filled by drawing their outline again one pixel narrower each side, and
// quadrilaterals filled with one zigzag polyline each. All draw on the scene canvas
// (tela_scena) in its ForeColor, which the caller sets just before.
#include <cstdint>
#include <span>

#include "platform/gdi.h"

namespace vardomix {

// Bands of punti_per_fascia points (the left edge of rows 0… far to near, then the right edge
// back) starting at point primo of the outline; fascia k starts at primo + k × punti_per_fascia.
// Each band: its scan lines through punti_linee_orizzontali (the rows 2, 3 or 4 pixels apart
// filled by interpolation), then its outline as one polyline.
void proc_traversine_polilinee(int32_t punti_per_fascia, std::span<POINTAPI> contorno, int32_t fasce, int32_t primo);
// The first `rotaie` rail outlines of punti_rotaie (170 points each); they are left narrowed.
void proc_rotaie_polilinee(int32_t rotaie);
// The first n quadrilaterals (far-left, far-right, near-right, near-left) of the array, all
// in one PolyPolyline over punti_poligono_2; nothing at all is drawn when the polylines would
// not fit in that buffer. A quadrilateral whose near-left corner lies above its far-left one
// adds nothing.
void proc_traversine_segmenti(std::span<const POINTAPI> quadrilateri, int32_t n);

}  // namespace vardomix
