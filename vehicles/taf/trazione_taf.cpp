/*
 * Runs one traction step per frame: interlocks first, then the choice of lever, then a total
 * effort target, and last the sharing of that effort between two motor units. The sign of
 * forza_trazione_totale picks modo_trazione or modo_frenatura, and both give each active unit up
 * to half of it through taf_rampa_sforzo. stato_taf carries the ramp timers, the anti-slip states
 * and the regulation band from frame to frame. Speeds are in m/s, with 3.6 converting to km/h, and
 * braking effort is negative.
 */
#include "vehicles/taf/trazione_taf.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

constexpr double riposo = 0.033;  // a lever below this is at rest

// The second flag makes the exclusion last: taf_trazione clears trazione_esclusa again unless
// blocco_trazione_leve is set, and it opens that lock only with both levers at rest and the total
// effort back at zero.
void escludi() {
  trazione_esclusa = 1;
  blocco_trazione_leve = 1;
}

double tensione_disponibile() { return massimo(tensione_linea, tensione_linea_2); }

void modo_trazione(double v, double V) {
  frenatura_elettrica_attiva = 0;
  // The current ceiling falls by 10.75 A per km/h: 1500 A at 100 km/h, 425 A at 200 km/h, unless
  // the set current is lower.
  const double limite_corrente = minimo(corrente_impostata, 1500 - (3.6 * v - 100) * 10.75);
  const bool consentita = trazione_esclusa != 1 && senso_marcia != 0;
  double* sforzi[2] = {&forza_trazione_unita_1, &forza_trazione_unita_2};
  const int32_t attive[2] = {unita_motrice_1_attiva, unita_motrice_2_attiva};
  for (int i = 0; i < 2; ++i) {
    double obiettivo = 0;
    if (consentita && attive[i] == 1) {
      obiettivo = forza_trazione_totale * 0.5;
      // Above 3 m/s the current limit becomes an effort limit. 0.405 is half of the 0.81 used for
      // corrente_motori, one half per unit: 1500 A at 3000 V and 20 m/s allow 1500 * 0.405 * 3000
      // / 20.5, about 88900 N.
      if (std::abs(v) > 3) obiettivo = minimo(obiettivo, limite_corrente * 0.405 * V / (std::abs(v) + 0.5));
      obiettivo = minimo(obiettivo, taf_stato_unita_motrici(i));
    }
    *sforzi[i] = taf_rampa_sforzo(*sforzi[i], obiettivo, 22000, i);
  }
  const double aderenza = aderenza_tratto(CLng(posizione_treno_intera / 50.0)) * 500.0;
  // Adhesion cuts what reaches the train only while the unit's slip time is running; the unit
  // efforts stay whole for the ramp and the current.
  const double f1 = tempi_slittamento[1] > 0 ? minimo(forza_trazione_unita_1, aderenza) : forza_trazione_unita_1;
  const double f2 = tempi_slittamento[2] > 0 ? minimo(forza_trazione_unita_2, aderenza) : forza_trazione_unita_2;
  forza_trazione = f1 + f2;
  const double somma = forza_trazione_unita_1 + forza_trazione_unita_2;
  corrente_motori = V > 100 ? (std::abs(v) + 0.5) * somma / V / 0.81 : 0;
  if (ir_chiuso == 0 || trazione_esclusa == 1 || (unita_motrice_1_attiva == 0 && unita_motrice_2_attiva == 0)) {
    corrente_motori = 0;
    forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
  }
}

void modo_frenatura(double v, double V) {
  const auto& p = scenario.condizioni_iniziali.parametri;
  // Two speeds give hysteresis: the brake cuts in above p[19] km/h and drops out below p[18], or
  // below p[23] while the control reservoir exceeds the brake pipe by more than 0.1. The later
  // conditions only switch it off, so they must follow.
  if (frenatura_elettrica_attiva == 1) {
    const double s = pressione_serbatoio_comando - pressione_condotta > 0.1 ? p[23] : p[18];
    if (std::abs(v) < s / 3.6) frenatura_elettrica_attiva = 0;
  } else if (std::abs(v) > p[19] / 3.6) {
    frenatura_elettrica_attiva = 1;
  }
  if (freno_elettrico_escluso == 1) frenatura_elettrica_attiva = 0;
  if (segno(v) != segno(senso_marcia)) {
    if (leva_coppia_automatica > riposo && frenatura_elettrica_attiva == 1) trazione_esclusa_freno = 1;
    frenatura_elettrica_attiva = 0;
  }
  if (trazione_esclusa_freno == 1 && pressione_rubinetto_freno >= 4.885 && pressione_condotta >= 2.3)
    frenatura_elettrica_attiva = 0;
  if (ir_chiuso == 0 || circuiti_comando_alimentati == 0 || stato_banco < 2) frenatura_elettrica_attiva = 0;
  if (pressione_serbatoi_principali < 5.5) frenatura_elettrica_attiva = 0;
  double* sforzi[2] = {&forza_trazione_unita_1, &forza_trazione_unita_2};
  const int32_t attive[2] = {unita_motrice_1_attiva, unita_motrice_2_attiva};
  for (int i = 0; i < 2; ++i) {
    const double obiettivo = frenatura_elettrica_attiva == 1 && attive[i] == 1 ? forza_trazione_totale * 0.5 : 0;
    *sforzi[i] = taf_rampa_sforzo(*sforzi[i], obiettivo, 22000, i);
  }
  const double somma = forza_trazione_unita_1 + forza_trazione_unita_2;
  forza_trazione = somma;
  corrente_motori = V > 100 && linea_ricettiva == 1 ? (std::abs(v) + 0.5) * somma / V / 0.81 : 0;
  if ((unita_motrice_1_attiva == 0 && unita_motrice_2_attiva == 0) || ir_chiuso == 0) {
    corrente_motori = 0;
    forza_trazione_unita_1 = forza_trazione_unita_2 = 0;
  }
}

}  // namespace

double taf_sforzo_regolazione_velocita() {
  tipo_taf& t = stato_taf;
  const double d = std::abs(velocita_treno) * 3.6 - velocita_impostata;
  const double l = leva_coppia_automatica;
  // A dead band with memory. Until the deviation exceeds 0.703 km/h the threshold stays there and
  // no effort results; afterwards it shrinks toward 0.003, which brings the speed close to the set
  // value. A small demand clears scarto_superato and restores the wide band.
  auto banda = [&](double scarto) {
    if (t.scarto_superato == 1) {
      t.soglia_regolazione = avvicina_valore(t.soglia_regolazione, 0.003, 0.2);
    } else {
      t.soglia_regolazione = 0.703;
      if (scarto > 0.703) t.scarto_superato = 1;
    }
  };
  double s;
  if (d > 0) {
    s = -25000 - l * 75000;
    banda(d);
    // The slope is 100000 N per km/h beyond the threshold: 0.8 km/h too fast against 0.703 gives
    // -9700 N, well inside the floor of -62500 N for a lever at 0.5.
    const double e = -(d - t.soglia_regolazione) * 100000;
    if (e > -8000) t.scarto_superato = 0;
    s = minimo(massimo(e, s), 0.0);
  } else {
    s = l * 214000;
    banda(-d);
    const double e = -(d + t.soglia_regolazione) * 100000;
    if (e < 15000) t.scarto_superato = 0;
    s = minimo(e, s);
    s = minimo(s, (140000 - 120000 * accelerazione_treno) * (-d));
    s = massimo(s, 0.0);
  }
  t.sforzo_regolazione = s;
  return s;
}

double taf_rampa_sforzo(double e, double f, double g, int i) {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  double rate;
  // Effort falls at twice the rate. Rising traction slows near its target: toward 30000 N with g =
  // 22000 it climbs at a third of g above 27000 N and at a sixth above 28500 N.
  if (std::abs(e) >= std::abs(f)) rate = 2 * g;
  else if (f > 0) {
    const double scarto = std::abs(e - f) / f;
    rate = scarto < 0.05 ? g / 6 : (scarto < 0.1 ? g / 3 : g);
  } else {
    rate = g;
  }
  const size_t k = static_cast<size_t>(i);
  // Dead time before a unit responds: 1.5 s for traction, 0.5 s for braking or a target of 0.
  // After traction has been reduced, a rise also waits 1 s.
  bool muove = (t.tempo_sforzo_attivo[k] > 1.5 && f >= 0) || (t.tempo_sforzo_attivo[k] > 0.5 && f <= 0);
  if (f > e && t.tempo_da_riduzione[k] < 1) muove = false;
  double r = e;
  if (muove) r = f >= e ? minimo(f, e + rate * dt) : massimo(f, e - rate * dt);
  if (f > 0 && f < 7500 && r > 0 && r < 7500) r = 0;
  if (f > -4000 && f < 0 && r > -4000 && r < 0) r = 0;
  if ((r > 0 && e < 0) || (r < 0 && e > 0)) {
    r = 0;
    t.tempo_sforzo_attivo[k] = 0;
  }
  if (r == 0 && f >= -7500 && f <= 4000) t.tempo_sforzo_attivo[k] = 0;
  t.tempo_sforzo_attivo[k] += dt;
  if (e < t.sforzo_precedente[k] && e > 0) t.tempo_da_riduzione[k] = 0;
  t.tempo_da_riduzione[k] += dt;
  t.sforzo_precedente[k] = e;
  return r;
}

// State 0 watches for slip, state 1 lowers the limit from the effort held at that moment, and
// state 2 raises it again. Each call advances the timers, so a unit must be asked once per frame.
double taf_stato_unita_motrici(int i) {
  tipo_taf& t = stato_taf;
  const double dt = passo_tempo;
  const size_t k = static_cast<size_t>(i);
  const bool slitta = assi_slittanti[k + 1] == 1;
  double esito = 150000;
  switch (t.stato_antislittamento[k]) {
    case 0:
      if (slitta) {
        t.stato_antislittamento[k] = 1;
        t.tempo_antislittamento[k] = 0;
        t.limite_antislittamento[k] = i == 0 ? forza_trazione_unita_1 : forza_trazione_unita_2;
      }
      break;
    case 1:
      esito = t.limite_antislittamento[k];
      // From 80000 N the limit reaches 10000 N in 2.8 s. The state ends after 8 s without slip in
      // total; renewed slip pauses that timer without clearing it.
      if (t.limite_antislittamento[k] > 10000) t.limite_antislittamento[k] -= 25000 * dt;
      if (!slitta) t.tempo_antislittamento[k] += dt;
      if (t.tempo_antislittamento[k] > 8) t.stato_antislittamento[k] = 2;
      break;
    default:
      if (t.limite_antislittamento[k] < forza_trazione_totale * 0.5) t.limite_antislittamento[k] += 15000 * dt;
      else t.stato_antislittamento[k] = 0;
      if (slitta) t.stato_antislittamento[k] = 0;
      esito = t.limite_antislittamento[k];
      break;
  }
  esito = massimo(0.0, esito);
  double& contatore = tempi_slittamento[k + 3];
  // Counts up 2 per second in state 1 and down 1 per second otherwise, so 25 s of state 1 from
  // zero put the unit out of service.
  contatore = t.stato_antislittamento[k] == 1 ? contatore + 2 * dt : massimo(0.0, contatore - dt);
  if (contatore > 50) {
    if (i == 0) {
      unita_motrice_1_attiva = 0;
      unita_motrice_1_guasta = 1;
    } else {
      unita_motrice_2_attiva = 0;
      unita_motrice_2_guasta = 1;
    }
  }
  return esito;
}

void taf_trazione() {
  const double dt = passo_tempo;
  const double V = tensione_disponibile();
  const double v = velocita_treno;
  const bool leve_a_riposo = leva_coppia_manuale < riposo && leva_coppia_automatica < riposo;
  const auto& p = scenario.condizioni_iniziali.parametri;

  if (trazione_esclusa == 1 && leve_a_riposo && forza_trazione_totale == 0) {
    trazione_esclusa_freno = 0;
    trazione_esclusa = 0;
  }
  if (blocco_trazione_leve == 1 && leve_a_riposo && forza_trazione_totale == 0) blocco_trazione_leve = 0;
  if (senso_marcia == 0 || ir_chiuso == 0 || circuiti_comando_alimentati == 0 || stato_aggancio == 4) escludi();
  if (stato_banco < 2) trazione_esclusa = 1;
  if (trazione_esclusa == 1) trazione_inserita = 0;
  if (pressione_serbatoi_principali < 6) {
    trazione_inserita = 0;
    escludi();
  }
  if (blocco_trazione_condotta == 0 && pressione_condotta < 3.5) blocco_trazione_condotta = -1;
  if (pressione_condotta > 4.5) blocco_trazione_condotta = 0;
  if (blocco_trazione_condotta == -1) escludi();
  if ((v > 1 && senso_marcia != 1) || (v < -1 && senso_marcia != -1)) escludi();
  if (pressione_rubinetto_freno < 4.885) {
    escludi();
    trazione_esclusa_freno = 1;
  }
  if (p[16] > 0) {
    tempo_guasto_unita -= dt;
    // The first unit fails if it is active, else the second. The next interval lies between p[15]
    // and p[16]: 600 and 1200 with Rnd() at 0.5 give 900 s.
    if (!(tempo_guasto_unita > 0)) {
      if (unita_motrice_1_attiva == 1) {
        unita_motrice_1_attiva = 0;
        unita_motrice_1_guasta = 1;
      } else {
        unita_motrice_2_attiva = 0;
        unita_motrice_2_guasta = 1;
      }
      tempo_guasto_unita = p[15] + (p[16] - p[15]) * Rnd();
    }
  }
  const bool manuale_mossa = leva_coppia_manuale >= riposo, automatica_mossa = leva_coppia_automatica >= riposo;
  // The lever moved first holds command until both are at rest and no traction effort remains.
  // Moving both in the same frame gives command to neither.
  if (!(manuale_mossa || automatica_mossa || forza_trazione > 0)) leva_in_comando = 0;
  if (leva_in_comando == 0) {
    if (!automatica_mossa && manuale_mossa) leva_in_comando = 1;
    if (automatica_mossa && !manuale_mossa) leva_in_comando = 2;
  }
  if ((manuale_mossa && !automatica_mossa && leva_in_comando == 2) ||
      (automatica_mossa && !manuale_mossa && leva_in_comando == 1))
    escludi();
  // Must follow the interlocks above, since it lifts any exclusion that did not also set the lever
  // lock.
  if (blocco_trazione_leve == 0 && stato_banco >= 2) trazione_esclusa = 0;

  double obiettivo = 0;
  if (leva_in_comando == 1) obiettivo = leva_coppia_manuale * 214000;
  else if (leva_in_comando == 2) obiettivo = taf_sforzo_regolazione_velocita();
  if (ir_chiuso == 0 || sequenza_accensione == 1) obiettivo = 0;
  const double r = pressione_rubinetto_freno;
  // The brake valve overrides the levers in steps, so 4.7 asks for -50000 N. Later assignments
  // win: a moving train with the brake pipe under 2.3 gets -50000 N whatever the step, and no
  // direction or no control supply gives 0.
  if (r < 4.3) obiettivo = -100000;
  else if (r < 4.685) obiettivo = -75000;
  else if (r < 4.785) obiettivo = -50000;
  else if (r < 4.885) obiettivo = -25000;
  if (std::abs(v) > 1 && pressione_condotta < 2.3) obiettivo = -50000;
  if (senso_marcia == 0 || circuiti_comando_alimentati == 0) obiettivo = 0;
  forza_trazione_totale = avvicina_valore(forza_trazione_totale, obiettivo, 120000);

  if (forza_trazione_totale >= 0) modo_trazione(v, V);
  else modo_frenatura(v, V);

  corrente_amperometro = verso_obiettivo(corrente_amperometro, corrente_servizi_ausiliari + corrente_motori, 2000 * dt);
}

}  // namespace vardomix
