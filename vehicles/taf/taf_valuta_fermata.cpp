/*
 * Turns braking force and leftover braking work into penalty points, unless stato_taglio is 3 or
 * more.
 */
#include "vehicles/taf/taf_valuta_fermata.h"

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void taf_valuta_fermata() {
  if (stato_taglio >= 3) return;
  const bool viaggiatori = servizio_viaggiatori == 2;
  // Without mass the deceleration counts as 0, avoiding a division by zero; 0.6 would cost 20
  // points.
  const double a = massa_treno > 0 ? (0.7 * quota_massa_frenata_ft + 0.85) * forza_frenante / massa_treno : 0;
  if (a > 0.4) {
    penalita_arresto_brusco = (a - 0.4) * 100;
    if (viaggiatori) penalita_servizio += (a - 0.4) * 100;
  }
  if (lavoro_frenatura > 500 && viaggiatori) {
    const double prima = penalita_servizio;
    penalita_servizio = prima + (numero_rotabili_rimorchiati / 5.0 + 1) * lavoro_frenatura / 3000;
    if (trazione_contro_moto == 1) {
      penalita_servizio += 50;
    } else if (forza_trazione != 0) {
      // The 50-point relief can cancel this charge, but not points earned earlier.
      penalita_servizio = massimo(prima, penalita_servizio - 50);
    }
  }
}

}  // namespace vardomix
