#include "scenery/track/teste_segnali.h"

#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/signals/stato_signals.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

// Minimal body until stations is built: a round black disc with a white rim and the lamp
// filled in its colour (flashing codes lit, dark codes black).
void disegna_disco(double x, double y, double scala, int16_t codice, int32_t galleria, int32_t) {
  if (codice == 0 || tela_scena == nullptr) return;
  const int32_t r = CLng(0.525 * scala);
  if (r < 3) return;
  penna_scena(calcola_colore_distanza(colore_segnale_vela_parte_bianca, distanza_segnale, galleria, 1));
  riempimento_scena(calcola_colore_distanza(colore_segnale_vela_parte_nera, distanza_segnale, galleria, 1));
  Ellipse(tela_scena, CLng(x - r), CLng(y - r), CLng(x + r), CLng(y + r));
  int32_t luce = 0;
  switch (codice) {
    case 2: luce = colore_segnale_luce_rossa; break;
    case 3: case 5: luce = colore_segnale_luce_gialla; break;
    case 4: case 6: case 7: luce = colore_segnale_luce_verde; break;
    default: break;
  }
  if (luce != 0) luce = applica_nebbia(luce, CLng(distanza_segnale));
  const int32_t k = CLng(0.58 * r);
  penna_scena(luce);
  riempimento_scena(luce);
  Ellipse(tela_scena, CLng(x - r + k), CLng(y - r + k), CLng(x + r - k), CLng(y + r - k));
}

// Minimal body until stations is built: no rappel board yet.
void disegna_rappel(double, double, double, int16_t, int32_t) {}

}  // namespace vardomix
