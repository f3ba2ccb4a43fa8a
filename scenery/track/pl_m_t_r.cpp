/*
 * Paints level-crossing road surfaces from two queues filled elsewhere, and the identification
 * plates that announce a crossing. Draining a queue counts its shared counter down to 0, so each
 * queued shape is painted at most once. The plates are not queued: they are projected and drawn
 * directly, with colours computed for their distance.
 */
#include "scenery/track/pl_m_t_r.h"

#include <algorithm>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/signals/stato_signals.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

// The queued road polygons and island pairs, last queued first; both queues end empty.
void disegna_pl_mtr() {
  if (tela_scena == nullptr) {
    // Without a canvas the queues are still emptied, otherwise old shapes would pile up until a
    // later call.
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    return;
  }
  for (; numero_poligoni_pl > 0; --numero_poligoni_pl) {
    const int32_t k = numero_poligoni_pl - 1;
    // The counter may exceed the capacity; the surplus entries have no stored points and are only
    // counted off.
    if (k >= capienza_poligoni_pl) continue;
    penna_scena(colori_poligoni_pl[static_cast<size_t>(k)]);
    riempimento_scena(colori_poligoni_pl[static_cast<size_t>(k)]);
    // Each road polygon owns 12 consecutive points, so entry 3 starts at point 36. An island pair
    // owns 8, two quadrilaterals of 4.
    Polygon(tela_scena, poligoni_pl.data() + 12 * k, 12);
  }
  for (; numero_quadrilateri_pl > 0; --numero_quadrilateri_pl) {
    const int32_t k = numero_quadrilateri_pl - 1;
    if (k >= capienza_quadrilateri_pl) continue;
    penna_scena(colori_quadrilateri_pl[static_cast<size_t>(k)]);
    riempimento_scena(colori_quadrilateri_pl[static_cast<size_t>(k)]);
    const int32_t numeri[2] = {4, 4};
    PolyPolygon(tela_scena, quadrilateri_pl.data() + 8 * k, numeri, 2);
  }
}

namespace {

// One plate on its post at the reference X, Y (px), W and R the pixels of a metre across and
// of a reduced metre of height there.
void tabella(double X, double Y, double W, double R, int32_t palo, int32_t fondo, int32_t righe, int32_t bordo) {
  auto px = [](double v) { return arrotonda_pixel(v); };
  penna_scena(palo);
  riempimento_scena(palo);
  const int32_t xp = px(X - 0.05 * W);
  // The post starts at 3.7, below the plate's top edge at 3.5, and the plate is painted afterwards
  // to hide the join. The post is kept at least one pixel wide for distant plates.
  risultato_api = Rectangle(tela_scena, std::max(0, xp), std::max(0, px(Y + 3.7 * R)),
                            px(xp + std::max(1.0, 0.1 * W)), px(Y + 5.75 * R));
  const int32_t sinistra = px(X - 0.39 * W), sopra = px(Y + 3.5 * R), destra = px(X + 0.39 * W);
  const int32_t sotto = px(sopra + 0.8 * R);
  penna_scena(bordo);
  riempimento_scena(fondo);
  risultato_api = Rectangle(tela_scena, std::max(0, sinistra), std::max(0, sopra), destra, sotto);
  penna_scena(righe);
  riempimento_scena(righe);
  const int32_t a = px(sinistra + 0.1 * W), b = px(destra - 0.1 * W);
  // The stripes cover 0.17 to 0.34 and 0.5 to 0.67 of a plate 0.8 high, so the background shows
  // above, between and below them.
  for (const double h : {0.17, 0.5}) {
    const int32_t t = px(sopra + h * R);
    risultato_api = Rectangle(tela_scena, std::max(0, a), std::max(0, t), b, px(t + 0.17 * R));
  }
}

}  // namespace

void disegna_pl_tabella_identificativa(int32_t n, int32_t d) {
  const double P = posizione_treno;
  if (d == 0 || n - 4 < P || tela_scena == nullptr) return;
  const double D = n - P;
  const int32_t palo = calcola_colore_distanza(colore_tabella_identificativa_pl_palo, D, 0, 1);
  const int32_t fondo = calcola_colore_distanza(colore_tabella_identificativa_pl_fondo, D, 0, 1);
  const int32_t righe = calcola_colore_distanza(colore_tabella_identificativa_pl_righe, D, 0, 0.5);
  const int32_t bordo = calcola_colore_distanza(colore_tabella_identificativa_pl_bordo, D, 0, 0.5);
  proietta_punto(n, 2, 4.2, -1);
  // The reference is 2 m right of the line, so the left plate stands at 2 - 5.15 = 3.15 m to the
  // left; the right one stands at 1.85 + 5.15 = 7 m to the right.
  tabella(proiezione_x - 5.75 * proiezione_larghezza + 0.6 * proiezione_larghezza, proiezione_y, proiezione_larghezza,
          proiezione_altezza_ridotta, palo, fondo, righe, bordo);
  if (d == 2 && n - 10 >= P) {
    proietta_punto(n, 1.85, 4.2, -1);
    tabella(proiezione_x + 5.75 * proiezione_larghezza - 0.6 * proiezione_larghezza, proiezione_y,
            proiezione_larghezza, proiezione_altezza_ridotta, palo, fondo, righe, bordo);
  }
}

}  // namespace vardomix
