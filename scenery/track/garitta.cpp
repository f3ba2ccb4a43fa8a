#include "scenery/track/garitta.h"

#include <array>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "view/stato_view.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void disegna_garitta(int32_t) {}

// Minimal body until track, catenary and lineside structures is built: the plain post only.
void disegna_palo_segnale(double x, double y, double larghezza, double altezza, int32_t galleria, int32_t) {
  if (galleria != 0 || tela_scena == nullptr) return;
  const int32_t sinistra = CLng(x);
  Rectangle(tela_scena, sinistra, CLng(y), CLng(sinistra + larghezza), CLng(y + altezza));
}

// Minimal body until the board stripes are built: the top edge of each quadrilateral.
void disegna_tavola_strisce(int32_t n) {
  if (tela_scena == nullptr || n <= 0) return;
  const int32_t q = n < 250 ? n : 250;
  std::array<POINTAPI, 500> linee{};
  std::array<int32_t, 250> numeri{};
  for (int32_t i = 0; i < q; ++i) {
    linee[static_cast<size_t>(2 * i)] = punti_poligono[static_cast<size_t>(4 * i)];
    linee[static_cast<size_t>(2 * i + 1)] = punti_poligono[static_cast<size_t>(4 * i + 1)];
    numeri[static_cast<size_t>(i)] = 2;
  }
  PolyPolyline(tela_scena, linee.data(), numeri.data(), q);
}

}  // namespace vardomix
