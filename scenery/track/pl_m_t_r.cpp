#include "scenery/track/pl_m_t_r.h"

#include "platform/gdi.h"
#include "scenery/signals/stato_signals.h"
#include "view/stato_view.h"

namespace vardomix {

// Minimal body until the track bed's crossing surface is built: the queued road polygons and
// island pairs, last queued first, then both queues empty.
void disegna_pl_mtr() {
  if (tela_scena == nullptr) {
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    return;
  }
  for (; numero_poligoni_pl > 0; --numero_poligoni_pl) {
    const int32_t k = numero_poligoni_pl - 1;
    if (k >= capienza_poligoni_pl) continue;
    penna_scena(colori_poligoni_pl[static_cast<size_t>(k)]);
    riempimento_scena(colori_poligoni_pl[static_cast<size_t>(k)]);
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

// Minimal body until the crossing plates are built: no plate.
void disegna_pl_tabella_identificativa(int32_t, int32_t) {}

}  // namespace vardomix
