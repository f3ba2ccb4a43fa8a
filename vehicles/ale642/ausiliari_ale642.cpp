#include "vehicles/ale642/ausiliari_ale642.h"

#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

// Minimal body until the ALe 642's auxiliaries are built: nothing with the desk off, 20 A of
// services, 5 A more for each running compressor.
void ale642_corrente_ausiliari() {
  if (stato_banco < 2) {
    corrente_servizi_ausiliari = 0;
    return;
  }
  corrente_servizi_ausiliari = compressore_in_moto == 1 ? 25 : 20;
  if (compressore_2_in_moto == 1) corrente_servizi_ausiliari += 5;
}

}  // namespace vardomix
