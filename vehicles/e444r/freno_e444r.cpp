/*
 * Advances the air brake by one frame: it updates the pressures, turns them into braking forces
 * for the hauled train and the locomotive, then checks those forces against wheel adhesion. The
 * stages run in a fixed order because each reads shared state left by the one before. freno_treno
 * sets pressione_cilindri_treno and fattore_alta_velocita and returns the shoe friction;
 * cilindri_locomotiva needs all three and returns the automatic force; scivolamento may then
 * overwrite lavoro_frenatura, which controllo_periodico compares with its last sample. Previous
 * values are kept in globals and in e444r, so each call counts as a full time step.
 */
#include "vehicles/e444r/freno_e444r.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/comune/freno_automatico.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/volumi_aria_e444r.h"

namespace vardomix {

namespace {

// The E.444R's valve: its own air volumes; its feed under the cab signal never flows back.
const valvola_freno valvola_e444r{&e444r_aria_volume_a, &e444r_aria_volume_b, false, true};

// A lagged part of the train brake force: it follows its target and, releasing slowly, at
// least at 0.3 % of its full value per second.
void parte_ritardata(double& valore, double obiettivo, double pieno) {
  const double dt = passo_tempo;
  valore += (obiettivo - valore) * quota_del_passo(rapidita_frenatura);
  // The proportional release fades near the target, so a fixed rate takes over there, clamped so
  // as not to pass it. With pieno 100000 and a step of 0.02 s it removes 6 per step. The pieno
  // test guards the division.
  if (valore > obiettivo && pieno > 0 && (valore - obiettivo) * rapidita_frenatura / pieno < 0.003)
    valore = massimo(obiettivo, valore - dt * pieno * 0.003);
}

// Target force is braked mass × 0.7285 × f1 × m, where m is the pressure drop of volume B below
// the distributor reference. A drop under 0.05, or a negative one, counts as no braking; m stops
// at 1.4, so the target can exceed pieno, which stands for m = 1.
double freno_treno() {
  const double f1 = minimo(1.0, pressione_condotta_principale / 4);
  double f2 = pressione_riferimento_distributore - pressione_volume_b;
  if (f2 < 0.05) f2 = 0;
  const double m = minimo(1.4, f2);
  const double obiettivo = massimo(0.0, massa_frenata_treno * 0.7285 * f1 * m);
  const double pieno = 0.7285 * f1 * massa_frenata_treno;

  // The hauled cylinders' fill draws on the main pipe and reservoirs: filled past their target
  // by a long frame (a stall of the machine), they emptied them.
  comando_freno_treno = massimo(0.0, comando_freno_treno + quota_del_passo(1) * (0.7285 * f1 * m - comando_freno_treno));
  // Just the change since the last step is passed on, so the previous command must be stored after
  // this call, not before.
  freno_aria_cilindri_treno(comando_freno_treno - comando_freno_treno_precedente);
  comando_freno_treno_precedente = comando_freno_treno;

  // q splits the force in two: the variable part is later scaled by shoe friction and the
  // high-speed factor, the fixed part is not.
  const double q = quota_massa_frenata_ft;
  parte_ritardata(forza_frenante_fissa, (1 - q) * obiettivo, (1 - q) * pieno);
  parte_ritardata(forza_frenante_variabile, q * obiettivo, q * pieno);

  const double f = Val(Combo_loc_f.Text());  // the locomotive's brake rate
  // This holds the fraction f1 × m (0 to 1.4), not a pressure in bar; cilindri_locomotiva
  // multiplies it by 2.79 to get one.
  pressione_cilindri_treno += (f1 * m - pressione_cilindri_treno) * quota_del_passo(f * 0.01);

  fattore_alta_velocita = massimo(fattore_alta_velocita, 0.7);
  const double v = std::abs(velocita_treno);
  // Between 16 and 17 the flag keeps its state, which stops it flickering. The test at 44.444444
  // must come after the first one, which also holds at that speed.
  if (v > 17) alta_velocita_inserita = -1;
  if (v < 16) alta_velocita_inserita = 0;
  if (v > 44.444444) alta_velocita_inserita = 0;
  const double obiettivo_av = alta_velocita_inserita == -1 ? 1.0 : 0.7;
  fattore_alta_velocita += (obiettivo_av - fattore_alta_velocita) * quota_del_passo(0.5);

  const double attrito = calcola_attrito_ceppi_locomotiva(v);
  forza_frenante = forza_frenante_variabile * attrito * fattore_alta_velocita + forza_frenante_fissa;

  // On request both parts jump to their targets without the lag. The total above is already
  // formed, so it takes them up at the next step.
  if (freno_da_reinizializzare == -1) {
    freno_da_reinizializzare = 0;
    forza_frenante_fissa = (1 - q) * obiettivo;
    forza_frenante_variabile = q * obiettivo;
  }
  return attrito;
}

// Returns the automatic share of the locomotive's own brake force.
double cilindri_locomotiva(double attrito) {
  tipo_e444r& s = e444r;
  const double dt = passo_tempo;
  const double ginocchio_x = 4 / 7.1;

  // The control value that the air available can reach.
  const double pmax = minimo(pressione_serbatoi_principali, 7.4);
  // Inverts the pressure curve numerically: starting from pmax / 7.4, five corrections with
  // shrinking weights (0.2, 0.1, 0.067 and so on) move x towards the control value whose pressure
  // is pmax.
  double x = pmax / 7.4;
  for (int i = 1; i <= 5; ++i) {
    const double y = e444r_curva_forza_frenante(massimo(0.0, e444r_curva_ginocchio(x, 7.4, 7.1, 4.0, ginocchio_x)));
    x += (pmax - y) * 0.2 / i;
  }
  const double leva = leva_freno_moderabile;
  // The normal range reaches 0.6 at lever 1.0; beyond 1.01 the lever value counts in full. Either
  // way the air available sets the ceiling.
  const double obiettivo = leva < 1.01 ? minimo(0.6 * leva, 0.99 * x) : minimo(leva, 0.99 * x);

  const double manometro = pressione_manometro_cilindri;
  // The gauge value is still that of the previous step, since it is rewritten further down.
  const double rapidita = manometro > 4 ? 0.19 : (manometro > 2.5 ? 0.12 : (manometro > 1.5 ? 0.17 : 0.25));
  double& c = comando_cilindri_locomotiva;
  if (obiettivo > c) {
    // The added 0.01 keeps the step from dying out near the target, and the clamp below stops it
    // there. With a gap of 0.5, gauge at 0 and 0.02 s, the step is 0.25 × 0.3 × 0.02 = 0.0015.
    double passo = minimo(obiettivo - c + 0.01, rapidita) * 0.3 * dt;
    if (leva > 1.01) passo *= 2;  // the spring-return position applies twice as fast
    c = minimo(obiettivo, c + passo);
  } else if (obiettivo < c) {
    c = massimo(obiettivo, c - minimo(c - obiettivo + 0.01, rapidita) * 0.3 * dt);
  }
  c = minimo(c, 1.0);
  comando_cilindri_locomotiva_filtrato =
      minimo(1.0, comando_cilindri_locomotiva_filtrato + (obiettivo - comando_cilindri_locomotiva_filtrato) * quota_del_passo(1.4));
  livello_freno_moderabile = c;
  livello_freno_moderabile_ritardato = comando_cilindri_locomotiva_filtrato;

  const double automatica =
      pressione_cilindri_treno * 0.7285 * attrito * fattore_alta_velocita * massa_frenata_locomotiva;
  const double propria = attrito * 132000 * c;
  // The two brakes are not added together: the stronger one gives the locomotive's force, and
  // lavoro_frenatura holds what the straight-air brake exceeds the automatic one by.
  lavoro_frenatura = propria - automatica > 0 ? propria - automatica : 0;
  forza_frenante_locomotiva = massimo(propria, automatica);

  const double pl = e444r_curva_ginocchio(c, 7.4, 7.1, 4.0, ginocchio_x);
  const double g = fattore_alta_velocita * pressione_cilindri_treno * 2.79;
  // Air is taken from the reservoirs just for a rise in straight-air pressure above the automatic
  // one: from 1.0 to 1.1 costs 2 units. A release gives nothing back.
  if (pl > g && pl > s.pressione_cilindri_precedente) {
    aria_serbatoi_principali -= (pl - s.pressione_cilindri_precedente) * 20;
    ricalcola_serbatoi_principali();
  }
  s.pressione_cilindri_precedente = pl;

  pressione_manometro_cilindri = e444r_curva_forza_frenante(massimo(pl, g));
  if (pressione_manometro_cilindri == 0 && pressione_manometro_cilindri_disegnata != 0)
    pressione_manometro_cilindri_disegnata = 1.0;

  if (freno_a_mano > 0.5) lavoro_frenatura += attrito * 30000;
  return automatica;
}

bool sabbiatura_attiva() {
  return sabbiere > 0 && riserva_sabbia > 0;
}

bool un_asse_slitta() {
  return assi_slittanti[1] + assi_slittanti[2] + assi_slittanti[3] + assi_slittanti[4] > 0;
}

void scivolamento(double automatica) {
  tipo_e444r& s = e444r;
  const double dt = passo_tempo;
  const double aderenza = aderenza_tratto(posizione_treno_intera / 50.0);
  const double spinta = forza_pendenza + forza_trazione;

  // At standstill: braked wheels that the gradient and the effort overcome slide.
  s.scivolamento_da_fermo = 0;
  // The brakes would hold the train here, so the question is whether the rails do. The
  // locomotive's share is replaced by its adhesion limit less the automatic force; if the push is
  // still greater, the train breaks away with a tiny speed in the direction of the push.
  if (velocita_treno == 0 && lavoro_frenatura + forza_frenante + resistenza_avanzamento > std::abs(spinta)) {
    double a = aderenza * 2500;
    if (sabbiatura_attiva()) a *= 1.25;
    const double a_netta = a - automatica;
    const double trattenuta = forza_frenante + a_netta + resistenza_avanzamento;
    if (trattenuta < std::abs(spinta)) {
      forza_risultante = spinta > 0 ? spinta - trattenuta : spinta + trattenuta;
      s.velocita_scivolamento = 0.001 * segno(forza_risultante);
      s.scivolamento_da_fermo = 1;
    }
  }

  // In motion.
  double a = aderenza * ((prova_antislittante_attiva != 0 || s.scivolamento_da_fermo == 1) ? 1440 : 2400);
  if (sabbiatura_attiva()) a *= 1.25;
  scivolamento_frenatura = 0;
  // With a positive brake force, the sign test picks traction that opposes the motion; both
  // efforts then load the same wheels, and 10 % over the limit is tolerated.
  if (std::abs(velocita_treno) > 0.1 && std::abs(forza_trazione) > 0 &&
      segno(forza_frenante_locomotiva * velocita_treno) != segno(forza_trazione) &&
      std::abs(forza_trazione) + forza_frenante_locomotiva > 1.1 * a) {
    forza_frenante_locomotiva = -forza_frenante_locomotiva;
    if (std::abs(forza_frenante_locomotiva) > 40000) {
      forza_trazione = 0;
      prova_antislittante_attiva = 1;
      scivolamento_frenatura = 1;
      lavoro_frenatura = a - forza_frenante_locomotiva;
    }
  }
  // The timer must run for more than 5 s without a break: it is cleared below as soon as either
  // condition fails.
  if (scivolamento_frenatura == 1 && un_asse_slitta()) {
    tempo_slittamento_trazione += dt;
    if (tempo_slittamento_trazione > 5 && trazione_inserita == 1) blocco_trazione_antislittante = 1;
  }
  if (!un_asse_slitta() || scivolamento_frenatura == 0) tempo_slittamento_trazione = 0;
  if (scivolamento_frenatura == 0) {
    prova_antislittante_attiva = 0;
    if ((s.scivolamento_da_fermo == 1 || std::abs(velocita_treno) > 0.0001) && trazione_inserita == 0) {
      if (s.scivolamento_da_fermo == 1) velocita_treno = s.velocita_scivolamento;
      // Setting the flag here selects the lower adhesion limit at the next step.
      if (forza_frenante_locomotiva > a) {
        prova_antislittante_attiva = 1;
        lavoro_frenatura = a - automatica;
      }
    }
  }

  bool lampeggia = false;
  for (int i = 1; i <= 4; ++i) lampeggia = lampeggia || lampeggio_spie_slittamento[static_cast<size_t>(i)] != 0;
  // However many lamps flash, the penalty is charged once, and again after more than 1 has passed
  // on ora_simulata.
  if (lampeggia && ora_simulata - ora_penalita_slittamento > 1) {
    errori_conduzione += 1000;
    ora_penalita_slittamento = ora_simulata;
  }
}

void controllo_periodico() {
  if (!(ora_simulata - ultimo_controllo_freno > 5)) return;
  ultimo_controllo_freno = ora_simulata;
  const bool viaggiatori = servizio_viaggiatori == 2;
  if (pressione_volume_b < 2.8 && std::abs(velocita_treno) > 0.1) {
    errori_conduzione += 5;
    if (viaggiatori) penalita_servizio += 5;
  }
  const double k = trazione_inserita == 1 ? 0.25 : 1;
  const double soglia = trazione_inserita == 1 ? 80000 : 10000;
  if (viaggiatori && std::abs(velocita_treno) > 0.3) {
    // Penalises abrupt changes of braking between two checks. Without traction, a change of 20000
    // with 5 hauled vehicles adds 20000 × 0.001 × 1.5 = 30; with traction on, changes up to 80000
    // are free.
    const double d = std::abs(std::abs(lavoro_frenatura) - lavoro_frenatura_controllato);
    if (d > soglia) penalita_servizio += d * k * 0.001 * (1 + numero_rotabili_rimorchiati / 10.0);
  }
  lavoro_frenatura_controllato = std::abs(lavoro_frenatura);
}

}  // namespace

// The pieces meet just when x_ginocchio equals ginocchio / pendenza, and x_ginocchio must not be
// 1. With 7.4, 7.1 and 4, x = 0.5 gives 3.55 and x = 1 gives 7.4.
double e444r_curva_ginocchio(double x, double top, double pendenza, double ginocchio, double x_ginocchio) {
  const double lineare = x * pendenza;
  if (lineare < ginocchio) return lineare;
  return ginocchio + (x - x_ginocchio) * (top - ginocchio) / (1 - x_ginocchio);
}

void e444r_freno_pneumatico() {
  freno_obiettivo_barilotto();
  freno_valvola(valvola_e444r);
  const double attrito = freno_treno();
  const double automatica = cilindri_locomotiva(attrito);
  scivolamento(automatica);
  controllo_periodico();
  freno_serbatoio_comando(pressione_riferimento_distributore, perdita_riferimento_distributore);
}

}  // namespace vardomix
