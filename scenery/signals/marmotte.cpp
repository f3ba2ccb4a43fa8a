/*
 * Draws a dwarf signal in two layers, the housing polygon first and the lit lamps over it.
 * disegna_marmotta gets the lamp boxes from lampade_marmotta, which computes them from the same x,
 * y and s without drawing, so both must keep the same housing height of 0.95·s. Where a box is too
 * narrow for an ellipse, short strokes stand in for lamp pairs. The shared metro_disegno picks the
 * tunnel colours and distanza_marmotta the shading, so both must be set before the call.
 */
#include "scenery/signals/marmotte.h"

#include <algorithm>

#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/stato_signals.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

tipo_lampade_marmotta lampade_marmotta(double x, double y, double s) {
  const int32_t X = R(x);
  const int32_t alto_cassa = R(y - 0.95 * s);
  const double d = 0.15 * s;
  // At s = 20 the offset of 0.6 rounds up to a pixel by itself; at s = 10 it is 0.3 and rounds to
  // none, so the extra pixel is added.
  const double scarto = 0.03 * s;
  // One pixel in from the edge, unless the rounding already put the lamp there.
  const int32_t sinistra = R(X + scarto) + (scarto >= 0.5 && scarto <= 0.8 ? 0 : 1);
  const int32_t basso = R(alto_cassa + 0.35 * s), alto = R(alto_cassa + 0.08 * s);
  const int32_t destra = R(X + 0.3 * s);
  tipo_lampade_marmotta l;
  l.basso_sinistra = {sinistra, basso, R(sinistra + d), R(basso + d)};
  l.basso_destra = {destra, basso, R(destra + d), R(basso + d)};
  l.alto_sinistra = {sinistra, alto, R(sinistra + d), R(alto + d)};
  return l;
}

void disegna_marmotta(double x, double y, double s, int32_t aspetto) {
  if (s < 1.5 || tela_scena == nullptr) return;
  const int32_t X = R(x), Y = R(y);
  POINTAPI P[7];
  P[0] = {X, Y};
  P[1] = {X, R(y - 0.95 * s)};
  P[2] = {R(X + 0.05 * s), R(P[1].y - 0.06 * s)};
  P[3] = {R(P[2].x + 0.06 * s), P[2].y};
  P[4] = {R(P[3].x + 0.5 * s), R(P[3].y + 0.5 * s)};
  P[5] = {P[4].x, Y};
  P[6] = P[0];
  if (tratto_linea(metro_disegno / 50.0).galleria != 0) {
    const int32_t c = calcola_colore_distanza(colore_marmotta_struttura_galleria, distanza_marmotta, 1, 1);
    penna_scena(c);
    riempimento_scena(c);
  } else {
    riempimento_scena(calcola_colore_distanza(colore_marmotta_struttura, distanza_marmotta, 0, 1));
    // The rim parts from the body colour as the signal grows: the mix factor is 0 at s = 10 and
    // 0.5 at s = 20.
    penna_scena(calcola_colore_distanza(mescola_colori(colore_marmotta_struttura, colore_marmotta_bordo, (s - 10) / 20),
                                        distanza_marmotta, 0, 1));
  }
  Polygon(tela_scena, P, 7);

  const int32_t luce = applica_nebbia(colore_marmotta_luce, R(distanza_marmotta));
  penna_scena(luce);
  riempimento_scena(luce);
  const tipo_lampade_marmotta lampade = lampade_marmotta(x, y, s);
  const int32_t basso_y = lampade.basso_sinistra.Top;
  const double L = std::max(2.0, std::min(4.0, 0.7 * s));
  auto ellisse = [](const RECT& r) {
    // At s = 8 a lamp is 1.2 pixels wide and its box rounds to 1, so nothing is drawn and false
    // tells the caller to use a stroke.
    if (r.Right - r.Left <= 1) return false;
    Ellipse(tela_scena, r.Left, r.Top, r.Right, r.Bottom);
    return true;
  };
  // Lower-left lamp: dropped when too small to be an ellipse.
  if (aspetto < 3 || segnali::fase_marmotta_accesa()) ellisse(lampade.basso_sinistra);
  if (aspetto == 1 && !ellisse(lampade.basso_destra)) {
    // One stroke from the housing's edge stands for both lower lamps.
    const POINTAPI linea[2] = {{X, basso_y}, {R(X + L), basso_y}};
    Polyline(tela_scena, linea, 2);
  }
  if (aspetto == 2 || (aspetto == 3 && segnali::fase_marmotta_accesa())) {
    if (!ellisse(lampade.alto_sinistra)) {
      const POINTAPI linea[2] = {{P[2].x + 1, basso_y}, {P[2].x + 1, R(basso_y - L)}};
      Polyline(tela_scena, linea, 2);
    }
  }
}

}  // namespace vardomix
