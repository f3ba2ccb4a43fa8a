#pragma once
// Visibility and curve tests: whether a line or junction point lies inside the horizontal
// view cone (fuori_vista, fuori_vista_largo, fuori_vista_ampio of stato_view.h), the side of a
// free point far off the axis, the curve class of the line at a metre, and the split of a pole
// into three tapering sections.
#include <cstdint>

namespace vardomix {

// Line metre i against the half-angle atan(a); a is replaced by atan(a). angolo_vista is
// brought into 0…6.283 in place when it is negative.
void test_visibile(int32_t i, double& a);
// Point b (local metre) of junction track n of bivi; margins 0.08 and 0.2 rad.
void test_visibile_bivio(int32_t n, int32_t b, double& a);
// v = +1 (left) or −1 (right) when the free point lies far off the axis (|u / w| > 1.3), else 0.
void coordinata_visibile(double x, double y, double& v);
// Curve class of the line at metre i: 0, ±1, ±2, ±3, ±8, ±16, ±23, ±30, ±37 (negative: the
// line turns clockwise in the world plane, to the right on the screen).
void test_curva(int32_t& c, int32_t i);
// The same for junction track n at its local metre b (classes up to 23); b = 0 leaves c.
void test_curva_bivio(int32_t& c, int32_t b, int32_t n);
// Splits a pole at pixel x of width w into a middle (x1, w1) and a top (x2, w2) section.
void tre_sezioni_palo(int32_t x, int32_t& x1, int32_t& x2, int32_t w, int32_t& w1, int32_t& w2);

}  // namespace vardomix
