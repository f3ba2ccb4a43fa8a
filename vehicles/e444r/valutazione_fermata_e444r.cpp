/*
 * Scores a stop by adding penalties for harsh braking and, on passenger services, for the braking
 * work done.
 */
#include "vehicles/e444r/valutazione_fermata_e444r.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

void e444r_valuta_fermata() {
  if (stato_taglio > 2) return;
  const bool viaggiatori = servizio_viaggiatori == 2;
  const double d = massa_treno > 0 ? (0.7 * quota_massa_frenata_ft + 0.85) * forza_frenante / massa_treno : 0;
  // With d at 0.6 the penalty is (0.6 - 0.4) * 100 = 20.
  if (d > 0.4) {
    penalita_arresto_brusco = (d - 0.4) * 100;
    if (viaggiatori) penalita_servizio += (d - 0.4) * 100;
  }
  if (lavoro_frenatura > 500 && viaggiatori) {
    const double prima = penalita_servizio;
    penalita_servizio += lavoro_frenatura * (numero_rotabili_rimorchiati / 5.0 + 1) / 3000;
    if (trazione_contro_moto == 1) {
      penalita_servizio += 50;
    } else if (forza_trazione != 0) {
      // The 50 points can cancel only this work penalty: 60 added leaves 10, 30 added leaves 0.
      penalita_servizio -= 50;
      if (penalita_servizio < prima) penalita_servizio = prima;
    }
  }
}

}  // namespace vardomix
