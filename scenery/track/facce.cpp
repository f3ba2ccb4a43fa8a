#include "scenery/track/facce.h"

#include <array>
#include <cmath>
#include <vector>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/track/stato_track.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Bearing of the ground point (x, y) from the eye: 0 straight ahead, positive to the left,
// continuous across the back (about ±π behind the eye).
double rilevamento(double x, double y, double epsilon) {
  const double bx = riferimento_vista_x - vista_x, by = riferimento_vista_y - vista_y;
  const double L = bx * (y - vista_y) - by * (x - vista_x);
  const double D = bx * (x - vista_x) + by * (y - vista_y) + epsilon;
  double b = std::atan(L / D);
  if (D > 0) b -= (L > 0 ? 1 : (L < 0 ? -1 : 0)) * 3.1415;
  return b;
}

bool attraversa(double a, double b, double beta) { return (a - beta) * (b - beta) < 0; }

// Where the straight line through p and q meets the boundary line through the eye at the
// angle `lato` (±H) from the view direction; the height follows the edge from p to q. The
// boundary is taken as a direction rather than a slope, so that no heading divides by zero.
tipo_punto_montagna interseca(const tipo_punto_montagna& p, const tipo_punto_montagna& q, double lato, bool a_terra) {
  const double a = std::atan2(direzione_vista_dy, direzione_vista_dx) + lato;
  const double ux = std::cos(a), uy = std::sin(a);
  const double dx = q.x - p.x, dy = q.y - p.y;
  double den = dx * uy - dy * ux;
  if (den == 0) den = 1e-12;
  const double t = ((vista_x - p.x) * uy - (vista_y - p.y) * ux) / den;
  return {p.x + t * dx, p.y + t * dy, a_terra ? 0.0 : p.z + t * (q.z - p.z)};
}

}  // namespace

void disegna_quadrilatero(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t bordo, int32_t riempimento) {
  auto vertice = [](int32_t i) -> const tipo_punto_montagna& {
    static const tipo_punto_montagna nullo{};
    if (i < 0 || i >= static_cast<int32_t>(vertici_montagna.size())) return nullo;
    return vertici_montagna[static_cast<size_t>(i)];
  };
  const tipo_punto_montagna v1 = vertice(a1), v2 = vertice(a2), v3 = vertice(a3), v4 = vertice(a4);
  // The lower corners are judged 3 m above the rail, on the face's side edges.
  const double f4 = v4.z != 0 ? 3 / v4.z : 0, f3 = v3.z != 0 ? 3 / v3.z : 0;
  const double b1 = rilevamento(v1.x + (v4.x - v1.x) * f4, v1.y + (v4.y - v1.y) * f4, 1e-5);
  const double b2 = rilevamento(v2.x + (v3.x - v2.x) * f3, v2.y + (v3.y - v2.y) * f3, 1e-6);
  const double b3 = rilevamento(v3.x, v3.y, 1e-5);
  const double b4 = rilevamento(v4.x, v4.y, 1e-5);
  const double H = semicampo_vista;
  if (b1 > H && b4 > H) return;
  if (b3 < -H && b2 < -H) return;
  if (b2 + 0.01 < b1) return;

  // The field boundaries: the lines through the eye at +H (left) and −H (right) from the view
  // direction, of slopes (0.68 + s) / (1 − 0.68 s) and (s − 0.68) / (1 + 0.68 s), s being the
  // slope of the view direction.
  const double sinistro = H, destro = -H;
  const bool L12 = attraversa(b1, b2, H), L23 = attraversa(b2, b3, H), L34 = attraversa(b3, b4, H),
             L41 = attraversa(b4, b1, H);
  const bool R12 = attraversa(b1, b2, -H), R23 = attraversa(b2, b3, -H), R34 = attraversa(b3, b4, -H),
             R41 = attraversa(b4, b1, -H);
  tipo_punto_montagna I12{}, I23{}, I34{}, I41{};
  if (L12) I12 = interseca(v1, v2, sinistro, true);
  if (L23) I23 = interseca(v2, v3, sinistro, false);
  if (L34) I34 = interseca(v3, v4, sinistro, false);
  if (L41) I41 = interseca(v4, v1, sinistro, false);
  if (R12) I12 = interseca(v1, v2, destro, true);
  if (R23) I23 = interseca(v2, v3, destro, false);
  if (R34) I34 = interseca(v3, v4, destro, false);
  if (R41) I41 = interseca(v4, v1, destro, false);

  // At most eight corners (two cut edges add one each to the four): kept on the stack.
  struct {
    std::array<tipo_punto_montagna, 8> v;
    size_t n = 0;
    size_t size() const { return n; }
    bool empty() const { return n == 0; }
    const tipo_punto_montagna& operator[](size_t i) const { return v[i]; }
    const tipo_punto_montagna* begin() const { return v.data(); }
    const tipo_punto_montagna* end() const { return v.data() + n; }
  } p;
  auto metti = [&p](std::initializer_list<tipo_punto_montagna> l) {
    for (const tipo_punto_montagna& q : l)
      if (p.n < p.v.size()) p.v[p.n++] = q;
  };
  if (L12 || L23 || L34 || L41) {
    if (L12) {
      metti({v1, I12});
      if (L23) metti({I23, v3, v4});
      if (L34) metti({I34, v4});
      if (L41) metti({I41});
    } else if (L23) {
      if (b3 >= b2) {
        metti({v1, v2, I23});
        if (L34) metti({I34, v4});
        if (L41) metti({I41});
      } else {
        metti({I23, v3});
        if (L34) metti({I34});
        if (L41) metti({v4, I41});
      }
    } else if (L34) {
      if (b4 >= b3) metti({v1, v2, v3, I34, I41});
      else metti({I34, v4, I41});
    }
  } else if (R12 || R23 || R34 || R41) {
    if (R12) {
      metti({I12, v2});
      if (R23) metti({I23});
      if (R34) metti({v3, I34});
      if (R41) metti({v3, v4, I41});
    } else if (R23) {
      if (b3 <= b2) {
        metti({v1, v2, I23});
        if (R34) metti({I34, v4});
        if (R41) metti({I41});
      } else {
        metti({I23, v3});
        if (R34) metti({I34});
        if (R41) metti({v4, I41});
      }
    } else if (R34) {
      if (b4 <= b3) metti({v1, v2, v3, I34, I41});
      else metti({I34, v4, I41});
    }
  } else {
    metti({v1, v2, v3, v4});
  }
  if (p.empty()) return;
  // A face spread across the back of the eye (its corners' bearings jump across ±π) can list
  // a corner behind the eye, where the projection has no meaning: such a face is not painted.
  const double bx = riferimento_vista_x - vista_x, by = riferimento_vista_y - vista_y;
  for (const auto& v : p)
    if (bx * (v.x - vista_x) + by * (v.y - vista_y) >= 0) return;

  for (size_t i = 0; i < p.size(); ++i) {
    double xx = 0, yy = 0;
    trasforma_coordinate(xx, yy, p[i].x, p[i].y, p[i].z);
    punti_traversine_vicine[i] = {CLng((centro_orizzontale + xx) * scala_orizzontale),
                                  CLng((centro_verticale + yy) * scala_verticale)};
  }
  penna_scena(bordo);
  riempimento_scena(riempimento);
  risultato_api = Polygon(tela_scena, punti_traversine_vicine.data(), static_cast<int>(p.size()));
}

}  // namespace vardomix
