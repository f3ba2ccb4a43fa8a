/*
 * Times how long the conditions for parking and for changing cab have held without a break, and
 * steers the shared tempo_fine_scenario from the result. Both checks add the frame's time step to
 * their own timer in e646 and fall back to zero as soon as one condition fails.
 */
#include "vehicles/e646/stazionamento_e646.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

void e646_verifica_stazionamento() {
  tipo_e646& s = e646;
  // Parking wants the batteries off, whereas the cab change below wants them on.
  const bool manca = rec_comando > 0 || pulsante_v > 0 || interruttore_t1 > 0 || interruttore_t2 > 0 ||
                     pressione_condotta > 3.5 || pressione_rubinetto_freno > 3.5 || freno_a_mano < 0.9 ||
                     batterie_inserite == 1;
  s.condizioni_stazionamento_mancanti = manca ? 1 : 0;
  if (manca) {
    s.tempo_condizioni_stazionamento = 0;
    return;
  }
  s.tempo_condizioni_stazionamento += passo_tempo;
  // Only a zero end time is set, so one already running is not restarted.
  if (s.tempo_condizioni_stazionamento > 4 && tempo_fine_scenario == 0) tempo_fine_scenario = 1.0;
}

void e646_verifica_cambio_banco() {
  tipo_e646& s = e646;
  const bool manca = interruttore_compressori != 0 || pulsante_c2 != 0 || interruttore_cd != 0 || senso_marcia != 0 ||
                     rec_comando > 0 || pulsante_v > 0 || interruttore_t1 > 0 || interruttore_t2 > 0 ||
                     pressione_condotta > 0.2 || pressione_rubinetto_freno > 3.5 ||
                     scenario.condizioni_iniziali.stato_rs == 1 || batterie_inserite == 0 || leva_freno_moderabile > 0.05;
  if (manca) s.tempo_condizioni_cambio_banco = 0;
  else s.tempo_condizioni_cambio_banco += passo_tempo;
  // Until the conditions have held for more than 4 s the end time cannot pass 1.0: 2.3 with the
  // timer at 3 goes back to 1.0.
  if (!(s.tempo_condizioni_cambio_banco > 4) && tempo_fine_scenario > 1.0) tempo_fine_scenario = 1.0;
}

}  // namespace vardomix
