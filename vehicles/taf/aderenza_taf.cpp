/*
 * Sets the adhesion limit of the two motor units in turn, spends sand, and keeps the slip timers
 * that drive the slip flag and the penalties. Both units share the single global limite_aderenza,
 * so a unit's slip test has to run in the same pass that set its limit. A timer left running
 * switches sanding on for that unit in the following frames.
 */
#include "vehicles/taf/aderenza_taf.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/moto_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// The 20 m margin extends the far end: a zone from 100 to 150 matches positions above 100 and
// below 170.
bool in_zona_scambi(double x) {
  for (const auto& z : zone_scambi)
    if (z.inizio < x && x - 20 < z.fine) return true;
  return false;
}

}  // namespace

void taf_aderenza() {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  // Outside the table the line counts as full adhesion.
  const double a = aderenza_tratto(CLng(posizione_treno_intera / 50.0));
  for (int k = 1; k <= 2; ++k) {
    // The stamp is renewed while the unit is not sanding, so the time since it is how long sanding
    // has lasted.
    double& inizio = k == 1 ? t.inizio_sabbiatura_1 : t.inizio_sabbiatura_2;
    const bool sabbia = (tempi_slittamento[k] > 0 || sabbiere > 0) && riserva_sabbia > 0;
    if (sabbia) {
      limite_aderenza = secondi_trascorsi_da(inizio) > 1 ? a * 1120 * 1.25 : a * 1120;
      riserva_sabbia -= dt;
      // The second unit is taken at the tail of the train.
      const double x = k == 1 ? posizione_treno : posizione_treno - lunghezza_treno;
      if (in_zona_scambi(x)) punti_penalita += 5 * dt;
    } else {
      limite_aderenza = a * 1120;
      inizio = Timer();
    }
    assi_slittanti[k] = k == 1 ? taf_accumulo_slittamento_1() : taf_accumulo_slittamento_2();
    if (assi_slittanti[k] == 1) tempi_slittamento[k] = 6;
    // The clamp to exactly 0 matters, because the double-slip test below compares the timers with
    // 0.
    tempi_slittamento[k] = massimo(0.0, tempi_slittamento[k] - dt);
  }
  assi_slittanti[0] = tempi_slittamento[1] > 0 || tempi_slittamento[2] > 0 ? 1 : 0;
  for (int k = 1; k <= 2; ++k)
    if (tempi_slittamento[k] > 0) errori_conduzione += 0.5 * dt;
  if (tempi_slittamento[1] == 0 || tempi_slittamento[2] == 0) {
    t.slittamento_doppio_contato = 0;
  } else if (std::abs(tempi_slittamento[1] - tempi_slittamento[2]) < 1 && t.slittamento_doppio_contato == 0) {
    // Latched until one of the timers runs out, so one double slip is charged once.
    t.slittamento_doppio_contato = 1;
    if (servizio_viaggiatori == 2) penalita_servizio += 20;
  }
}

}  // namespace vardomix
