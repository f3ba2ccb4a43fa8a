#include "scenery/signals/caratteristiche_segnale.h"

namespace vardomix {

// Minimal body until the lineside signals are built: no further plates.
void disegna_segnale_partenza_altre_caratteristiche(int32_t& sezione, int16_t& luce_1, int16_t& luce_2) {
  (void)sezione;
  (void)luce_1;
  (void)luce_2;
}

}  // namespace vardomix
