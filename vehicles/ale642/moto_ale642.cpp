/*
 * Adds up the forces on the train once per frame and integrates them into speed and position.
 * ale642_moto() signs the effort, then lets adhesion, gradient and air brake refresh the shared
 * globals before it reads them, so those calls must stay ahead of the force balance. Driving
 * forces carry a sign, while resisting ones are magnitudes turned against the motion.
 */
#include "vehicles/ale642/moto_ale642.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/fermate.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/freno_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"
#include "vehicles/taf/moto_taf.h"

namespace vardomix {

namespace {

void forza_gradiente() {
  const int32_t ultimo = CLng(posizione_treno_intera / 50.0);
  // Averages the 50 m cells under the train, never below cell 0: with the front at 1000 and a
  // length of 100 these are cells 20 down to 18. A stored 100 is level, and 90 gives 10 per mille
  // pushing towards higher positions.
  const int32_t primo = massimo(0, CLng((posizione_treno_intera - lunghezza_treno) / 50));
  double somma = 0;
  int32_t numero = 0;
  for (int32_t s = ultimo; s >= primo; --s) {
    somma += 100 - pendenza_tratto(s);
    ++numero;
  }
  const double media = numero > 0 ? somma / numero : 100 - pendenza_tratto(ultimo);
  forza_pendenza = massa_treno * media * 9.81 / 1000;
}

void estrai_spia_guasto(double p) {
  if (p > Rnd()) assi_slittanti[2] = 1;
}

}  // namespace

bool ale642_accumulo_slittamento() {
  double E = forza_trazione_motrice - forza_frenante_motrici;
  double p = 0;
  if (variante_682 != 0) {
    E = forza_trazione_motrice;
  } else if (numero_motrici == 1) {
    if (motori_esclusi == 0) {
      p = 0.5;
      if (freno_escluso_primo_carrello == 1) {
        E = forza_trazione_motrice;
        if (pressione_manometro_cilindri_2 > 0.5) p = 1.0;
      }
    }
  } else {
    if (Combo3(2).ListIndex() > 1) E = forza_trazione_motrice;
    if (motori_esclusi == 0) {
      p = numero_motrici == 2 ? 0.25 : (numero_motrici == 3 ? 0.16 : (numero_motrici == 4 ? 0.12 : 0));
      if (pressione_manometro_cilindri > 0.5) p = 0;
    }
  }
  const double L = limite_aderenza;
  if (E > L) {
    estrai_spia_guasto(p);
    return true;
  }
  bool slitta = false;
  if (E > 0.9 * L) {
    if (tempo_slittamento_accumulato > 30) {
      tempo_slittamento_accumulato = 0;
      estrai_spia_guasto(p);
      slitta = true;
    }
    // The clock runs faster near the limit: it gains 1 s per second at 90 %, 2 at 95 % and 3 at
    // 100 %, so a slip takes about 30, 15 or 10 s. L cannot be zero here, because an E above a
    // zero limit has already returned.
    tempo_slittamento_accumulato += passo_tempo + (E - 0.9 * L) * 20 * passo_tempo / L;
  }
  return slitta;
}

void ale642_aderenza() {
  limite_aderenza = aderenza_tratto(posizione_treno_intera / 50.0) * 150000.0 / 100;
  double& t = tempi_slittamento[1];
  // During an episode the short circuit skips the test, so the slip clock stands still and no new
  // lamp is drawn by lot.
  if (t == 0 && ale642_accumulo_slittamento()) t = 5;
  t = massimo(0.0, t - passo_tempo);
  if (t == 0) {
    assi_slittanti[0] = assi_slittanti[2] = assi_slittanti[3] = 0;
  } else {
    assi_slittanti[0] = 1;
    if (t < 3.8) assi_slittanti[2] = 0;
  }
  if (t > 0) errori_conduzione += passo_tempo;
}

void ale642_valuta_fermata() { taf_valuta_fermata(); }

void ale642_moto() {
  tipo_ale642& s = stato_ale642;
  forza_trazione = segno(senso_marcia) * forza_trazione;
  ale642_aderenza();
  forza_gradiente();
  ale642_freno_pneumatico();

  const double v = velocita_treno;
  resistenza_avanzamento = v == 0 ? massa_treno / 150 : std::fabs(v) * massa_treno / 2000 + massa_treno / 200;
  s.forza_smorzamento_aggancio = std::fabs(forza_aggancio) * std::fabs(v) * 4;
  if (std::fabs(forza_aggancio) > 1000) {
    s.integrazione_frenatura_aggancio = forza_frenante_motrici - (lavoro_frenatura + forza_frenante);
    // Lifts the total braking to the motor units' own value: 30000 against 10000 + 5000 adds
    // 15000.
    if (s.integrazione_frenatura_aggancio > 0) lavoro_frenatura += s.integrazione_frenatura_aggancio;
  }
  const double S = forza_aggancio + forza_trazione + forza_pendenza;
  const double R = forza_frenante + s.forza_smorzamento_aggancio + lavoro_frenatura + resistenza_avanzamento;
  if (v == 0 && R > std::fabs(S)) {
    accelerazione_treno = 0;
  } else {
    // At rest there is no motion to oppose, so the resistances are turned against the net driving
    // force instead.
    const double riferimento = v != 0 ? v : S;
    forza_risultante = riferimento > 0 ? S - R : S + R;
    accelerazione_treno = massa_treno > 0 ? forza_risultante / massa_treno : 0;
  }
  incremento_velocita = passo_tempo * accelerazione_treno;
  s.velocita_precedente = v;
  // Resistance may stop the train but not push it backwards: 0.05 with an increment of -0.08
  // becomes 0, and the stop is then evaluated.
  if ((v > 0 && v + incremento_velocita < 0) || (v < 0 && v + incremento_velocita > 0)) {
    velocita_treno = 0;
    mt_fermata_treno();
    ale642_valuta_fermata();
  } else {
    velocita_treno = v + incremento_velocita;
  }
  posizione_treno += (velocita_treno + s.velocita_precedente) * passo_tempo / 2;
  if (aggancio_contatto > 0) velocita_treno = 0;
}

}  // namespace vardomix
