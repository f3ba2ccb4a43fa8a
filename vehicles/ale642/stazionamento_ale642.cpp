/*
 * Two per-step checks that time in stato_ale642 how long their cab conditions have held, one
 * failed step restarting the count. Past 4 s the stabling check starts tempo_fine_scenario, and
 * the change-of-cab check stops capping it.
 */
#include "vehicles/ale642/stazionamento_ale642.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void ale642_verifica_stazionamento() {
  tipo_ale642& s = stato_ale642;
  s.stazionamento_mancante = 0;
  if (interruttore_gs > 0 || interruttore_t1 > 0 || interruttore_t2 > 0 || pressione_condotta > 3.5 ||
      pressione_rubinetto_freno > 3.5 || freno_a_mano < 0.9 || batterie_inserite == 1)
    s.stazionamento_mancante = 1;
  if (s.stazionamento_mancante == 0) {
    s.tempo_stazionamento += passo_tempo;
    // Only a zero is replaced, so a value already set is not put back to 1.0 at every later step.
    if (s.tempo_stazionamento > 4 && tempo_fine_scenario == 0) tempo_fine_scenario = 1.0;
  } else {
    s.tempo_stazionamento = 0;
  }
}

void ale642_verifica_cambio_banco() {
  tipo_ale642& s = stato_ale642;
  const bool pronto = senso_marcia == 0 && chiave_banco <= 0 && pressione_condotta <= 0.2 &&
                      pressione_rubinetto_freno <= 3.5 && scenario.condizioni_iniziali.stato_rs != 1 &&
                      batterie_inserite != 0 && leva_freno_moderabile <= 0.05 && sblocco_porte == 0;
  if (pronto) {
    if (s.tempo_cambio_banco > 4) return;
    s.tempo_cambio_banco += passo_tempo;
  } else {
    s.tempo_cambio_banco = 0;
  }
  // Until the count passes 4 s a larger value is cut to 1.0, for example 30 to 1.0; after that it
  // is left alone.
  if (s.tempo_cambio_banco <= 4 && tempo_fine_scenario > 1.0) tempo_fine_scenario = 1.0;
}

}  // namespace vardomix
