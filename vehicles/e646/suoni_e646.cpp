#include "vehicles/e646/suoni_e646.h"

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {
int32_t ultimo_tick = 0;
}  // namespace

// Minimal body until the E.646's sound set is built: of the tick only the speed-mode click of
// the master controller, which its key loads.
void e646_passo_suoni() {
  const int32_t adesso = GetTickCount();
  if (adesso - ultimo_tick < 15 && adesso >= ultimo_tick) return;
  ultimo_tick = adesso;
  if (richiesta_suono_roncola_r2 == 1) {
    richiesta_suono_roncola_r2 = 0;
    suona_una_volta(buffer_roncola_r2);
  }
}

// Minimal body until the E.646's sound set is built.
void e646_flusso_motori() {}

// Minimal body until the E.646's sound set is built: the states the models read follow the
// commands at once (the breaker armed, the blowers and the sanders running).
void e646_aggiorna_suoni() {
  if (armamento_ir == 1) armamento_ir = 2;
  suono_motoventilatori_attivo = pulsante_v == 1 && ausiliari_alimentati == 1 ? 1 : 0;
  suono_sabbia_attivo = sabbiere > 0 && riserva_sabbia > 0 && circuiti_comando_alimentati == 1 ? 1 : 0;
}

}  // namespace vardomix
