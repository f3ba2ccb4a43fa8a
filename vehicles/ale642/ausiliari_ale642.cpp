/*
 * Rebuilds the auxiliary current from zero on each call: 0 below desk state 2, otherwise 20 plus 5
 * for each running compressor, so 30 with both.
 */
#include "vehicles/ale642/ausiliari_ale642.h"

#include "frame/stato_frame.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void ale642_corrente_ausiliari() {
  if (stato_banco < 2) {
    corrente_servizi_ausiliari = 0;
    return;
  }
  corrente_servizi_ausiliari = compressore_in_moto == 1 ? 25 : 20;
  if (compressore_2_in_moto == 1) corrente_servizi_ausiliari += 5;
}

}  // namespace vardomix
