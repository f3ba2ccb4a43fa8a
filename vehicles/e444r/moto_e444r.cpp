/*
 * Sums the forces on the train and integrates them into speed and position for one frame. Effort,
 * adhesion, gradient and brakes are computed first, because the balance in e444r_moto reads their
 * results from shared state. A speed that would change sign is stopped at zero, where the stop is
 * evaluated. The coupler slack is added last, as a small shift of position.
 */
#include "vehicles/e444r/moto_e444r.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "supervision/fermate_servizi.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aderenza_e444r.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/freno_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/valutazione_fermata_e444r.h"

namespace vardomix {

namespace {

void sforzo_trazione() {
  // The motors give no effort for a current that is not positive (a back-EMF above the line
  // voltage): a power of a negative current has no value.
  const double i = corrente_motori > 0 ? corrente_motori : 0;
  // Field weakening takes off one fourteenth per step: at step 5 the factor is 9/14, about 0.64.
  forza_trazione = 27 * std::pow(i, 1.3) * (1 - indebolimento_campo / 14.0) * segno(senso_marcia);
  if (motori_esclusi == 1) forza_trazione *= 3.0 / 4.0;

  // The flag makes the penalty count once, until the effort returns to zero. A current of 800
  // costs 20 points.
  if (forza_trazione != 0 && segno(velocita_treno) != segno(forza_trazione) && trazione_contro_moto == 0) {
    trazione_contro_moto = 1;
    if (corrente_motori > 600) {
      const double errore = (corrente_motori - 600) / 10;
      errori_conduzione += errore;
      if (servizio_viaggiatori == 2) penalita_servizio += errore;
    }
  }
  if (forza_trazione == 0) trazione_contro_moto = 0;
}

// Averages the gradient over the 50 m sections under the train: front at 1000 and length 200 give
// sections 16 to 20. A section value of 100 is level, and a lower one pushes forward.
void forza_gradiente() {
  const int32_t primo = massimo(0, CLng((posizione_treno_intera - lunghezza_treno) / 50));
  const int32_t ultimo = CLng(posizione_treno_intera / 50.0);
  double somma = 0;
  int32_t numero = 0;
  for (int32_t s = ultimo; s >= primo; --s) {
    somma += 100 - pendenza_tratto(s);
    ++numero;
  }
  // With no section in range, as for a negative position, the front section alone counts, which
  // avoids dividing by zero.
  const double g = numero > 0 ? somma / numero : 100 - pendenza_tratto(ultimo);
  forza_pendenza = massa_treno * g * 9.81 / 1000;
}

}  // namespace

void e444r_moto() {
  tipo_e444r& s = e444r;
  sforzo_trazione();
  e444r_aderenza();
  forza_gradiente();

  e444r_freno_pneumatico();
  resistenza_avanzamento =
      (velocita_treno == 0 ? massa_treno / 70 : std::abs(velocita_treno) * massa_treno / 1000 + massa_treno / 100) + 500;
  s.resistenza_aggancio = 4 * std::abs(forza_aggancio) * std::abs(velocita_treno);
  if (std::abs(forza_aggancio) > 1000) {
    // Against a coupler force the locomotive brake counts in full.
    s.eccesso_freno_aggancio = forza_frenante_locomotiva - (lavoro_frenatura + forza_frenante);
    if (s.eccesso_freno_aggancio > 0) lavoro_frenatura += s.eccesso_freno_aggancio;
  }

  const double resistenti = forza_frenante + s.resistenza_aggancio + lavoro_frenatura + resistenza_avanzamento;
  const double motrici = forza_aggancio + forza_trazione + forza_pendenza;
  // At rest the resistances only hold the train; they cannot set it moving.
  if (velocita_treno == 0 && resistenti > std::abs(motrici)) {
    accelerazione_treno = 0;  // the train stays; forza_risultante keeps its value
  } else {
    // Resistances oppose the motion, or at rest the driving force. With 30000 driving and 10000
    // resisting, forward motion gets 20000 and backward motion 40000.
    if (velocita_treno > 0 || (velocita_treno == 0 && motrici > 0)) forza_risultante = motrici - resistenti;
    else forza_risultante = motrici + resistenti;
    accelerazione_treno = massa_treno > 0 ? forza_risultante / massa_treno : 0;
  }

  incremento_velocita = passo_tempo * accelerazione_treno;
  s.velocita_precedente = velocita_treno;
  if ((velocita_treno > 0 && velocita_treno + incremento_velocita < 0) ||
      (velocita_treno < 0 && velocita_treno + incremento_velocita > 0)) {
    velocita_treno = 0;
    mt_fermata_treno();
    e444r_valuta_fermata();
  } else {
    velocita_treno += incremento_velocita;
  }
  // Uses the mean of old and new speed, so velocita_precedente must be saved before the update.
  posizione_treno += (velocita_treno + s.velocita_precedente) * passo_tempo / 2;
  if (std::abs(forza_aggancio) < 100) e444r_gioco_aggancio();
  if (aggancio_contatto > 0) velocita_treno = 0;  // the buffers block the train
}

void e444r_gioco_aggancio() {
  tipo_e444r& s = e444r;
  if (aggancio_previsto >= 1 && compressione_respingenti < 0.1) return;
  double k = 1;
  const double differenza = pressione_condotta - pressione_volume_b;
  // Near-equal pressures would make the division below blow up; k then stays 1.
  if (std::abs(differenza) > 0.001) {
    // A brake application (the two ends of the pipe apart) takes up the slack.
    k = limita(3 * (1 - (4.76 - pressione_volume_b) / differenza - 0.4), 0, 1);
  }
  // Length beyond 500 counts half: 700 gives 600.
  s.lunghezza_efficace = lunghezza_treno <= 500 ? lunghezza_treno : 500 + (lunghezza_treno - 500) / 2;
  s.fattore_gioco = s.lunghezza_efficace * k;
  if (std::abs(forza_trazione) - forza_frenante_locomotiva > 0)
    s.allungamento_obiettivo = (forza_trazione - forza_frenante_locomotiva) * s.fattore_gioco * 6e-9;
  else
    s.allungamento_obiettivo = 0;
  // Closes the gap to the target at a rate of 0.8 per second, and the same increment moves the
  // train.
  variazione_allungamento_aggancio = (s.allungamento_obiettivo - allungamento_aggancio) * 0.8 * passo_tempo;
  allungamento_aggancio += variazione_allungamento_aggancio;
  posizione_treno += variazione_allungamento_aggancio;
}

}  // namespace vardomix
