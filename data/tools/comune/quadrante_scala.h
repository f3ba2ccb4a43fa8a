// A dial face graduated on the scale its needle painter uses: the program's scale gives the
// angle of the value 0, the turn per unit and the range; the face adds where its ticks and
// numbers stand. `fattore` turns the needle's value into the face's numbers (3.6 for a
// speedometer whose needle reads m/s and whose face reads km/h).
#pragma once
#include <functional>
#include <utility>

#include "data/tools/comune/primitive.h"

namespace primitive_banco {

// The centre of the pixel at a layout position: the program turns its needles and handles
// about the pixel's centre, where QPainter's coordinates put the pixel's corner.
inline QPointF centro_pixel(double x, double y) { return {x + 0.5, y + 0.5}; }
inline QPointF centro_pixel(QPoint p) { return centro_pixel(p.x(), p.y()); }

template <class ScalaProgramma>
Scala scala_quadrante(const ScalaProgramma& s, double minore, double medio, double maggiore, double numeri,
                      std::function<QString(double)> testo, double fattore = 1) {
  Scala q;
  q.a0 = s.angolo_zero;
  q.k = s.angolo_unita / fattore;
  q.minimo = s.minimo * fattore;
  q.massimo = s.massimo * fattore;
  q.passo_minore = minore;
  q.passo_medio = medio;
  q.passo_maggiore = maggiore;
  q.passo_numeri = numeri;
  q.numero = std::move(testo);
  return q;
}

}  // namespace primitive_banco
