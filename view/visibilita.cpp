/*
 * Angle tests on line and junction points, which leave their results in shared view state or in
 * reference arguments. The line and junction variants differ only in where the points come from
 * and in the margin or class limit they pass to a common helper.
 */
#include "view/visibilita.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "scenery/track/stato_track.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

int32_t segno(double g) { return g > 0 ? 1 : (g < 0 ? -1 : 0); }

void verifica(const tipo_punto& p, double& a, double margine_largo) {
  const double base = vista_x - p.x + 0.00001;
  const double s = (vista_y - p.y) / base;
  const double k = pendenza_direzione_vista;
  const double g = (s - k) / (1 + k * s);
  double h = std::atan(s);
  // atan covers only half a turn; a point at smaller x than the viewer needs the other half.
  if (base > 0) h += 3.1415;
  if (h < 0) h += 6.283;
  if (angolo_vista < 0) angolo_vista += 6.283;
  double t = std::fabs(h - angolo_vista);
  // Directions on either side of zero are close: 6.2 and 0.1 differ by 6.1, which becomes 0.183.
  if (t > 5) t = 6.283 - t;
  a = std::atan(a);
  fuori_vista = segno(g);
  fuori_vista_largo = 1;
  fuori_vista_ampio = 1;
  if (t < a) {
    fuori_vista = 0;
    fuori_vista_largo = 0;
    fuori_vista_ampio = 0;
    return;
  }
  fuori_vista_largo = t >= a + margine_largo ? 1 : 0;
  fuori_vista_ampio = t >= a + 0.2 ? 1 : 0;
}

int32_t classe_curva(double d, bool bivio) {
  if (d < 0.9) return 1;
  if (d < 1.7) return 2;
  if (d < 3.2) return 3;
  if (d < 7.9) return 8;
  if (d < 15.7) return 16;
  if (bivio || d < 23.6) return 23;
  if (d < 31) return 30;
  return 37;
}

// Class of the middle of three points; zero on a straight.
int32_t curva(tipo_punto a, tipo_punto b, tipo_punto c, bool bivio) {
  // Distance of b from the midpoint of its neighbours, scaled. Points one unit apart on a radius
  // of 1000 give 0.0005 * 15100 = 7.55, class 8.
  const double d = std::hypot((a.x + c.x) / 2 - b.x, (a.y + c.y) / 2 - b.y) * 15100;
  if (b.x == c.x) c.x += 1e-8;
  if (a.x == b.x) a.x += 1e-8;
  if (d < 1e-7) return 0;
  int32_t classe = classe_curva(d, bivio);
  double a1 = std::atan((b.y - c.y) / (b.x - c.x));
  double a2 = std::atan((a.y - b.y) / (a.x - b.x));
  // Across the vertical the slope angle jumps sign: 1.56 followed by -1.56 becomes 1.56 and
  // 1.5815, so the turn keeps its direction.
  if (bivio && ((a1 < 0) != (a2 < 0))) {
    if (a1 < 0) a1 += 3.1415;
    if (a2 < 0) a2 += 3.1415;
  }
  if (a1 < a2) classe = -classe;
  return classe;
}

}  // namespace

void test_visibile(int32_t i, double& a) { verifica(punto_linea_vista(i), a, 0.11); }

void test_visibile_bivio(int32_t n, int32_t b, double& a) { verifica(punto_bivio_vista(n, b), a, 0.08); }

void coordinata_visibile(double x, double y, double& v) {
  const double X = x - vista_x, Y = y - vista_y;
  const double rx = riferimento_vista_x - vista_x, ry = riferimento_vista_y - vista_y;
  // Both values carry the length of the reference vector as a factor, which cancels in their
  // ratio.
  coordinata_laterale = Y * rx - X * ry;
  coordinata_profondita = X * rx + Y * ry;
  const double g = coordinata_laterale / coordinata_profondita;
  v = std::fabs(g) > 1.3 ? segno(g) : 0;
}

void test_curva(int32_t& c, int32_t i) {
  c = curva(punto_linea_vista(int64_t(i) - 1), punto_linea_vista(i), punto_linea_vista(int64_t(i) + 1), false);
}

void test_curva_bivio(int32_t& c, int32_t b, int32_t n) {
  // The point before b would have index -1, so c is left alone and the caller must have set it.
  if (b == 0) return;
  c = curva(punto_bivio_vista(n, int64_t(b) - 1), punto_bivio_vista(n, b), punto_bivio_vista(n, int64_t(b) + 1),
            true);
}

// For x = 100 and w = 12 the middle is 8 wide at 102 and the top 5 wide at 104; below 3 pixels
// there is no taper.
void tre_sezioni_palo(int32_t x, int32_t& x1, int32_t& x2, int32_t w, int32_t& w1, int32_t& w2) {
  if (w >= 14) w1 = w - 4, w2 = w - 8, x1 = x + 2, x2 = x + 4;
  else if (w >= 12) w1 = w - 4, w2 = w - 7, x1 = x + 2, x2 = x + 4;
  else if (w == 11) w1 = 8, w2 = 4, x1 = x + 2, x2 = x + 4;
  else if (w == 10) w1 = 7, w2 = 4, x1 = x + 2, x2 = x + 3;
  else if (w >= 8) w1 = w - 2, w2 = w - 5, x1 = x + 1, x2 = x + 2;
  else if (w >= 6) w1 = w - 2, w2 = w - 4, x1 = x + 1, x2 = x + 2;
  else if (w == 5) w1 = 3, w2 = 2, x1 = x + 1, x2 = x + 1;
  else if (w == 4) w1 = 2, w2 = 2, x1 = x + 1, x2 = x + 1;
  else if (w == 3) w1 = 2, w2 = 2, x1 = x, x2 = x;
  else w1 = w, w2 = w, x1 = x, x2 = x;
}

}  // namespace vardomix
