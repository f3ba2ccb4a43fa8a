#include "vehicles/taf/moto_taf.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/fermate.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/aderenza_taf.h"
#include "vehicles/taf/freno_taf.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

int32_t accumulo(double sforzo, double frenante, double& tempo) {
  const double e = sforzo - frenante;
  const double l = limite_aderenza;
  if (e > l) return 1;
  if (e > 0.9 * l) {
    int32_t esito = 0;
    if (tempo > 30) {
      tempo = 0;
      esito = 1;
    }
    tempo += passo_tempo * (1 + 20 * (e - 0.9 * l) / l);
    return esito;
  }
  return 0;
}

}  // namespace

int32_t taf_accumulo_slittamento_1() {
  return accumulo(forza_trazione_unita_1, forza_frenante_motrice, tempo_slittamento_1);
}

int32_t taf_accumulo_slittamento_2() {
  return accumulo(forza_trazione_unita_2, forza_frenante_motrice_2, tempo_slittamento_2);
}

void taf_valuta_fermata() {
  if (stato_taglio >= 3) return;
  const double a = (0.7 * quota_massa_frenata_ft + 0.85) * forza_frenante / massa_treno;
  if (a > 0.4) {
    penalita_arresto_brusco = (a - 0.4) * 100;
    if (servizio_viaggiatori == 2) penalita_servizio += penalita_arresto_brusco;
  }
  if (lavoro_frenatura > 500 && servizio_viaggiatori == 2) {
    const double p = penalita_servizio;
    double v = p + (numero_rotabili_rimorchiati / 5.0 + 1) * lavoro_frenatura / 3000;
    if (trazione_contro_marcia == 1) v += 50;
    else if (forza_trazione != 0) v = massimo(p, v - 50);
    penalita_servizio = v;
  }
}

void taf_moto() {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  // The units' effort comes relative to the reverser, below 0 when they brake electrically.
  const bool frenatura_elettrica = forza_trazione < 0;
  forza_trazione = segno(senso_marcia) * forza_trazione;
  taf_aderenza();

  // The mean gradient of the cells under the train; outside the table the line is level.
  const int32_t c1 = CLng(posizione_treno_intera / 50.0);
  const int32_t c0 = CLng(massimo(0.0, (posizione_treno_intera - lunghezza_treno) / 50));
  double somma = 0;
  int32_t celle = 0;
  for (int32_t i = c1; i >= c0; --i) {
    somma += 100 - pendenza_tratto(i);
    ++celle;
  }
  forza_pendenza = celle > 0 ? massa_treno * (somma / celle) * 9.81 / 1000 : 0;

  taf_freno_pneumatico();

  resistenza_avanzamento =
      velocita_treno == 0 ? massa_treno / 150 : massa_treno / 200 + std::abs(velocita_treno) * massa_treno / 2000;
  t.resistenza_aggancio = 4 * std::abs(velocita_treno) * std::abs(forza_aggancio);
  // During a coupling the brake force never falls below the motor bogie's own.
  if (std::abs(forza_aggancio) > 1000 && forza_frenante_motrice > lavoro_frenatura + forza_frenante)
    lavoro_frenatura += forza_frenante_motrice - (lavoro_frenatura + forza_frenante);

  // An electric-braking effort resists the motion as the air brake does, whichever way the
  // train rolls: taken as a push against the reverser, it drove a unit rolling back on a grade
  // (reverser forward) further back while the effort ramped down, and started a standing one.
  const double freno_elettrico = frenatura_elettrica ? std::abs(forza_trazione) : 0;
  const double d = forza_aggancio + (frenatura_elettrica ? 0 : forza_trazione) + forza_pendenza;
  const double r =
      forza_frenante + t.resistenza_aggancio + lavoro_frenatura + resistenza_avanzamento + freno_elettrico;
  if (velocita_treno == 0 && std::abs(d) < r) {
    accelerazione_treno = 0;
  } else {
    const double s = velocita_treno != 0 ? velocita_treno : d;
    forza_risultante = s > 0 ? d - r : d + r;
    accelerazione_treno = forza_risultante / massa_treno;
  }
  incremento_velocita = dt * accelerazione_treno;
  t.velocita_precedente = velocita_treno;
  if ((velocita_treno > 0 && velocita_treno + incremento_velocita < 0) ||
      (velocita_treno < 0 && velocita_treno + incremento_velocita > 0)) {
    velocita_treno = 0;
    mt_fermata_treno();
    taf_valuta_fermata();
  } else {
    velocita_treno += incremento_velocita;
  }
  posizione_treno += (velocita_treno + t.velocita_precedente) * dt / 2;
  if (aggancio_contatto > 0) velocita_treno = 0;
}

}  // namespace vardomix
