#include "scenery/track/garitta.h"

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

}  // namespace vardomix
