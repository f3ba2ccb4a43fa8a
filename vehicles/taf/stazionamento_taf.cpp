/*
 * Accumulates passo_tempo while two sets of conditions hold, and uses the totals to steer the
 * shared tempo_fine_scenario. The parking check moves it from 0 to 1, and the desk-change check
 * holds it at 1 until its own conditions have lasted.
 */
#include "vehicles/taf/stazionamento_taf.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void taf_verifica_stazionamento() {
  tipo_taf& t = stato_taf;
  const bool stabilito = interruttore_gs <= 0 && interruttore_t1 <= 0 && interruttore_t2 <= 0 &&
                         pressione_condotta <= 3.5 && pressione_rubinetto_freno <= 3.5 && freno_a_mano >= 0.9 &&
                         batterie_inserite != 1;
  if (!stabilito) {
    // One failed condition discards the whole wait, so only an unbroken stretch counts.
    t.tempo_stazionamento = 0;
    return;
  }
  t.tempo_stazionamento += passo_tempo;
  if (t.tempo_stazionamento > 4 && tempo_fine_scenario == 0) tempo_fine_scenario = 1;
}

void taf_verifica_cambio_banco() {
  tipo_taf& t = stato_taf;
  const bool lasciato = leva_freno_moderabile <= 0.05 && batterie_inserite != 0 &&
                        scenario.condizioni_iniziali.stato_rs != 1 && pressione_rubinetto_freno <= 3.5 &&
                        pressione_condotta <= 0.2 && chiave_banco <= 0;
  if (lasciato) {
    t.tempo_cambio_banco += passo_tempo;
    if (t.tempo_cambio_banco > 4) return;
  } else {
    t.tempo_cambio_banco = 0;
  }
  // Reached until the desk conditions have held for more than 4 without a break; the early return
  // above is the only way to let the value grow past 1.
  if (tempo_fine_scenario > 1) tempo_fine_scenario = 1;
}

}  // namespace vardomix
