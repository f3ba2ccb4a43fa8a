/*
 * Adds up frame time in e444r while the controls stay in a required state, starts again from zero
 * on the first frame out of it, and acts on the run through tempo_fine_scenario alone, which one
 * check starts and the other holds down.
 */
#include "vehicles/e444r/stazionamento_e444r.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

void e444r_verifica_stazionamento() {
  tipo_e444r& s = e444r;
  const bool stazionata = rec_comando == 0 && interruttore_gs == 0 && interruttore_t1 == 0 && interruttore_t2 == 0 &&
                          pressione_condotta <= 3.5 && pressione_rubinetto_freno <= 3.5 && freno_a_mano >= 0.9 &&
                          batterie_inserite != 1;
  s.stazionamento_non_pronto = stazionata ? 0 : 1;
  if (!stazionata) {
    s.tempo_stazionamento = 0;
    return;
  }
  s.tempo_stazionamento += passo_tempo;
  // The test for 0 lets an end that is already running go on instead of being set back to 1.0
  // every frame.
  if (s.tempo_stazionamento > 4 && tempo_fine_scenario == 0) tempo_fine_scenario = 1.0;
}

void e444r_verifica_cambio_banco() {
  tipo_e444r& s = e444r;
  const bool lasciato = senso_marcia == 0 && rec_comando == 0 && chiave_banco <= 0 && pressione_condotta <= 0.2 &&
                        pressione_rubinetto_freno <= 3.5 && scenario.condizioni_iniziali.stato_rs != 1 &&
                        batterie_inserite != 0 && leva_freno_moderabile <= 0.05;
  if (!lasciato) {
    s.tempo_cambio_banco = 0;
  } else {
    s.tempo_cambio_banco += passo_tempo;
    // Returning here skips the cap below, which is what releases the scenario end after 4 s.
    if (s.tempo_cambio_banco > 4) return;
  }
  if (tempo_fine_scenario > 1.0) tempo_fine_scenario = 1.0;
}

}  // namespace vardomix
