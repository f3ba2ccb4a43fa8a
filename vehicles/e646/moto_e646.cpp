/*
 * Advances the train by one frame: it collects the effort, gradient, brake and resistance forces,
 * turns their balance into an acceleration and integrates speed and position. The forces must be
 * renewed before the balance, as they pass through shared state rather than return values. Driving
 * forces carry a sign, while braking and resistance are magnitudes turned against the motion. When
 * the couplers are almost unloaded, a slack movement is added to the position.
 */
#include "vehicles/e646/moto_e646.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/fermate_servizi.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e645/trazione_e645.h"
#include "vehicles/e646/aderenza_e646.h"
#include "vehicles/e646/freno_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/trazione_e646.h"

namespace vardomix {

namespace {

void sforzo(double g) {
  // No effort from a current that is not positive: a power of a negative current has no value.
  const double i = std::isfinite(corrente_motori) && corrente_motori > 0 ? corrente_motori : 0;
  // Each weakening step takes away 1/14 of the effort, so five steps leave about 64%.
  double f = std::pow(i, 1.3) * 62 * (1 - indebolimento_campo / 14.0) * g * segno(senso_marcia);
  if (motori_esclusi > 0) f *= aggruppamento_motori == 1 ? 0.5 : 0.75;
  forza_trazione = f;
  if (segno(velocita_treno) != segno(f) && trazione_opposta_segnalata == 0) {
    trazione_opposta_segnalata = 1;
    if (corrente_motori > 600) {
      // Counted once per episode, since the flag clears only when the effort returns to zero: at
      // 700 A the error is 10.
      const double e = (corrente_motori - 600) / 10;
      errori_conduzione += e;
      if (servizio_viaggiatori == 2) penalita_servizio += e;
    }
  }
  if (trazione_opposta_segnalata == 1 && f == 0) trazione_opposta_segnalata = 0;
}

void pendenza() {
  // Averages the gradient over the 50 m stretches under the train: with the head at 1000 and a
  // length of 200, stretches 20 down to 16. A stretch value of 100 is level, and a lower one
  // pushes forward.
  const int32_t testa = CLng(posizione_treno_intera / 50.0);
  const int32_t coda = massimo(0, CLng((posizione_treno_intera - lunghezza_treno) / 50.0));
  double somma = 0;
  int32_t n = 0;
  for (int32_t s = testa; s >= coda; --s) {
    somma += 100 - pendenza_tratto(s);
    ++n;
  }
  const double media = n > 0 ? somma / n : 100 - pendenza_tratto(testa);
  forza_pendenza = massa_treno * media * 9.81 / 1000;
}

}  // namespace

void e646_moto_con(double g) {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  sforzo(g);
  e646_aderenza();
  pendenza();
  e646_freno_pneumatico();
  const double v = velocita_treno;
  resistenza_avanzamento = v == 0 ? massa_treno / 70 + 500 : std::abs(v) * massa_treno / 1000 + massa_treno / 100 + 500;
  s.resistenza_aggancio = 4 * std::abs(forza_aggancio) * std::abs(v);
  // Raises the braking term just enough for the total to equal the locomotive's own braking force.
  if (std::abs(forza_aggancio) > 1000 && forza_frenante_locomotiva > lavoro_frenatura + forza_frenante)
    lavoro_frenatura += forza_frenante_locomotiva - (lavoro_frenatura + forza_frenante);

  const double d = forza_aggancio + forza_trazione + forza_pendenza;
  const double b = forza_frenante + s.resistenza_aggancio + lavoro_frenatura + resistenza_avanzamento;
  // At rest the train stays put until the driving forces reach the resistance, which by itself
  // cannot set it moving.
  if (velocita_treno == 0 && std::abs(d) < b) {
    accelerazione_treno = 0;
  } else {
    forza_risultante = (velocita_treno > 0 || (velocita_treno == 0 && d > 0)) ? d - b : d + b;
    accelerazione_treno = massa_treno > 0 ? forza_risultante / massa_treno : 0;
  }

  incremento_velocita = dt * accelerazione_treno;
  s.velocita_precedente = velocita_treno;
  // A step that would reverse the speed ends at zero instead; otherwise braking would push the
  // train backwards and it would swing about standstill.
  if ((velocita_treno > 0 && velocita_treno + incremento_velocita < 0) ||
      (velocita_treno < 0 && velocita_treno + incremento_velocita > 0)) {
    velocita_treno = 0;
    mt_fermata_treno();
    e646_valuta_fermata();
  } else {
    velocita_treno += incremento_velocita;
  }
  // Uses the mean of the old and new speed, exact for a constant acceleration within the frame.
  posizione_treno += (velocita_treno + s.velocita_precedente) * dt / 2;
  if (std::abs(forza_aggancio) < 100) e646_gioco_aggancio();
  if (aggancio_contatto > 0) velocita_treno = 0;
}

// The effort of the running locomotive's gear: the E.645's motors are geared higher.
void e646_moto() { e646_moto_con(tipo_mezzo == "645" ? fattore_trasmissione_e645 : fattore_trasmissione_e646); }

void e646_gioco_aggancio() {
  if (aggancio_previsto >= 1 && compressione_respingenti < 0.1) return;
  double a = 1;
  const double differenza = pressione_condotta - pressione_volume_b;
  // Close to equal pressures the factor stays 1, which avoids dividing by nearly zero. With 5 in
  // the pipe and 4.5 in the volume it is 3 * (1 - 0.52 - 0.4) = 0.24.
  if (std::abs(differenza) > 0.001) a = limita(3 * (1 - (4.76 - pressione_volume_b) / differenza - 0.4), 0, 1);
  // Length beyond 500 counts half: 700 gives 600.
  const double b = lunghezza_treno <= 500 ? lunghezza_treno : 500 + (lunghezza_treno - 500) / 2;
  const double obiettivo = std::abs(forza_trazione) > forza_frenante_locomotiva
                               ? a * b * (forza_trazione - forza_frenante_locomotiva) * 6e-9
                               : 0;
  variazione_allungamento_aggancio = (obiettivo - allungamento_aggancio) * 0.8 * passo_tempo;
  allungamento_aggancio += variazione_allungamento_aggancio;
  // Only the change is added, so the position follows the stretch and gives it back when the pull
  // ends.
  posizione_treno += variazione_allungamento_aggancio;
}

}  // namespace vardomix
