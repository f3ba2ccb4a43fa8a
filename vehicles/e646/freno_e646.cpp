/*
 * Works out the air brake for one time step, from the driver's valve to the forces on train and
 * locomotive. Pipe pressures give the train's force and a block friction factor; that factor feeds
 * the locomotive's straight-air brake, whose automatic share then enters the adhesion check. The
 * stages pass results on through shared globals, and the adhesion stage may overwrite force and
 * speed set before it, so their order in e646_freno_pneumatico is part of the calculation.
 * Penalties are judged on the final values.
 */
#include "vehicles/e646/freno_e646.h"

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
#include "vehicles/e444r/freno_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/volumi_aria_e444r.h"
#include "vehicles/e646/ausiliari_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix {

namespace {

// In this module the E.444R's brake names carry the E.646's quantities: pressione_moderabile
// is the pipe's overcharge, velocita_moderabile the filling-stroke timer,
// pressione_cilindri_richiesta the equalising reservoir's target and lavoro_frenatura the
// locomotive's brake force beyond the train's.

double ginocchio(double x) { return e444r_curva_ginocchio(x, 7.4, 8, 4, 0.5); }
double manometro(double p) { return e444r_curva_forza_frenante(p); }

// The E.646's valve: its own air volumes; the burst's margin is added to the equalising
// reservoir first, and a pipe above the main reservoirs gives its air back under the cab signal.
const valvola_freno valvola_e646{&e646_aria_volume_a, &e646_aria_volume_b, true, false};

void parte_ritardata(double& x, double t, double massimo_parte) {
  const double dt = passo_tempo;
  x += (t - x) * quota_del_passo(rapidita_frenatura);
  // A release would fade ever more slowly, so a small rest falls at a fixed minimum rate without
  // passing the target. With a maximum of 10000 and a rapidity of 0.1 this starts below an excess
  // of 300 and takes off 30 per second. The test for a positive maximum also avoids dividing by
  // zero when the pipe is empty.
  if (x > t && massimo_parte > 0 && (x - t) * rapidita_frenatura / massimo_parte < 0.003)
    x = massimo(t, x - 0.003 * massimo_parte * dt);
}

// The train's distributors and force; returns the block friction factor.
double freno_treno() {
  tipo_e646& s = e646;
  const double f = minimo(pressione_condotta_principale / 4, 1.0);
  double d = pressione_serbatoio_comando - pressione_volume_b;
  // Small differences, and negative ones while the pipe stands above the control reservoir, count
  // as fully released.
  if (d < 0.05) d = 0;
  const double m = minimo(d, 1.4);
  const double fmax = f * 0.7285 * massa_frenata_treno;
  const double ft = massimo(0.0, m * fmax);

  // The hauled cylinders' fill draws on the main pipe and reservoirs: filled past their target
  // by a long frame (a stall of the machine), they emptied them.
  s.riempimento_cilindri_treno =
      massimo(0.0, s.riempimento_cilindri_treno + quota_del_passo(1) * (m * f * 0.7285 - s.riempimento_cilindri_treno));
  // Passes on the change since the last step, so the stored value must be updated after this call
  // or the same air would be counted twice.
  freno_aria_cilindri_treno(s.riempimento_cilindri_treno - s.riempimento_cilindri_treno_precedente);
  s.riempimento_cilindri_treno_precedente = s.riempimento_cilindri_treno;

  const double q = quota_massa_frenata_ft;
  parte_ritardata(forza_frenante_fissa, (1 - q) * ft, (1 - q) * fmax);
  parte_ritardata(forza_frenante_variabile, q * ft, q * fmax);

  const double velocita_cilindri = Val(Combo_loc_f.Text());
  pressione_cilindri_treno += (m * f - pressione_cilindri_treno) * quota_del_passo(velocita_cilindri * 0.01);

  if (fattore_freno_alta_velocita < 0.7) fattore_freno_alta_velocita = 0.7;
  const double v = std::abs(velocita_treno);
  // Switches on above 16 and off below 15; in between the last state holds, which stops it
  // flickering around one speed. The factor then glides between 0.7 and 1.
  if (freno_alta_velocita == 0 && v > 16) freno_alta_velocita = -1;
  if (freno_alta_velocita == -1 && v < 15) freno_alta_velocita = 0;
  if (tipo_mezzo == "645") freno_alta_velocita = -1;
  fattore_freno_alta_velocita += ((freno_alta_velocita == -1 ? 1.0 : 0.7) - fattore_freno_alta_velocita) * quota_del_passo(0.5);

  const double c = calcola_attrito_ceppi_locomotiva(v);
  forza_frenante = forza_frenante_variabile * c * fattore_freno_alta_velocita + forza_frenante_fissa;
  // Puts both parts straight on their targets without the lag. The total above is already formed,
  // so it shows the change from the next step on.
  if (freno_da_reinizializzare == -1) {
    freno_da_reinizializzare = 0;
    forza_frenante_fissa = (1 - q) * ft;
    forza_frenante_variabile = q * ft;
  }
  return c;
}

// The locomotive's straight-air brake and the cylinder gauge; returns its automatic force.
double freno_diretto(double c) {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  const double p = minimo(pressione_serbatoi_principali, 7.4);
  double x = p / 7.4;
  // Searches for the brake level whose gauge reading equals the reservoir pressure, in five
  // corrections that shrink with k. The result caps the demand below, as the cylinders cannot be
  // filled beyond what the reservoirs hold.
  for (int k = 1; k <= 5; ++k) {
    const double y = manometro(massimo(0.0, ginocchio(x)));
    x += (p - y) * 0.2 / k;
  }
  const double leva = leva_freno_moderabile;
  // Up to 1.01 the lever asks for 0.53 of its travel; beyond that the full value applies, so the
  // demand jumps there.
  const double domanda = leva < 1.01 ? minimo(0.53 * leva, 0.99 * x) : minimo(leva, 0.99 * x);
  const double lettura = pressione_manometro_cilindri;
  const double rapidita = lettura > 1.5 ? 0.17 : 0.25;
  double& y = frazione_moderabile_cilindri;
  if (domanda > y) {
    // The added 0.01 lets the level reach its demand instead of creeping toward it, and the clamp
    // after it catches the overshoot. Past 1.01 the same increment is applied a second time.
    y += 0.3 * dt * minimo(domanda - y + 0.01, rapidita);
    if (leva > 1.01) y += 0.3 * dt * minimo(domanda - y + 0.01, rapidita);
    y = minimo(y, domanda);
  } else if (domanda < y) {
    y = massimo(domanda, y - 0.3 * dt * minimo(y - domanda + 0.01, rapidita));
  }
  y = minimo(y, 1.0);
  double& comandata = frazione_moderabile_comandata;
  comandata = minimo(1.0, comandata + (domanda - comandata) * quota_del_passo(1.4));
  livello_freno_moderabile = y;
  livello_freno_moderabile_ritardato = comandata;

  const double automatica = pressione_cilindri_treno * 0.7285 * c * fattore_freno_alta_velocita * massa_frenata_locomotiva;
  const double diretta = c * 145000 * y;
  // The two brakes do not add up; the stronger one counts. Direct 50000 against automatic 30000
  // gives a force of 50000 and an excess of 20000.
  lavoro_frenatura = diretta > automatica ? diretta - automatica : 0;
  forza_frenante_locomotiva = massimo(diretta, automatica);

  const double pd = ginocchio(y);
  const double pa = fattore_freno_alta_velocita * pressione_cilindri_treno * 2.79;
  // Air is drawn while the direct pressure both exceeds the automatic one and rises; a release
  // gives nothing back.
  if (pd > pa && pd > s.pressione_cilindri_diretta_precedente) {
    aria_serbatoi_principali -= (pd - s.pressione_cilindri_diretta_precedente) * 30;
    ricalcola_serbatoi_principali();
  }
  s.pressione_cilindri_diretta_precedente = pd;
  pressione_manometro_cilindri = manometro(massimo(pd, pa));
  if (freno_a_mano > 0.5) lavoro_frenatura += c * 30000;
  return automatica;
}

void trattenuta_e_bloccaggio(double automatica) {
  double velocita_distacco = 0;
  bool distacco = false;
  const double a = aderenza_tratto(posizione_treno_intera / 50.0);
  const bool sabbia = sabbiere > 0 && riserva_sabbia > 0;
  const double spinta = forza_pendenza + forza_trazione;
  if (velocita_treno == 0 && lavoro_frenatura + forza_frenante + resistenza_avanzamento > std::abs(spinta)) {
    // What adhesion leaves for holding once the automatic brake has taken its share. If this
    // cannot hold the thrust, the train gets a tiny speed of 0.001 in the thrust's direction.
    const double h = a * 3125 * (sabbia ? 1.25 : 1) - automatica;
    if (forza_frenante + h + resistenza_avanzamento < std::abs(spinta)) {
      velocita_distacco = 0.001 * (spinta == 0 ? -1 : segno(spinta));
      distacco = true;
    }
  }
  // The flag still holds the previous step's result here, so a wheel already sliding meets the
  // lower limit and does not regain grip at once. For a = 10 the limit is 30000, or 18000 when
  // sliding; sand adds a quarter.
  const double l = a * ((prova_antislittante_attiva == 1 || distacco) ? 1800 : 3000) * (sabbia ? 1.25 : 1);
  pattinamento_con_trazione = 0;
  if (std::abs(velocita_treno) > 0.1 && forza_trazione != 0 &&
      segno(forza_frenante_locomotiva * velocita_treno) != segno(forza_trazione) &&
      std::abs(forza_trazione) + forza_frenante_locomotiva > 1.1 * l) {
    forza_frenante_locomotiva = -forza_frenante_locomotiva;
    if (std::abs(forza_frenante_locomotiva) > 40000) {
      forza_trazione = 0;
      prova_antislittante_attiva = 1;
      pattinamento_con_trazione = 1;
      lavoro_frenatura = l - forza_frenante_locomotiva;
    }
  }
  if (pattinamento_con_trazione == 0) {
    prova_antislittante_attiva = 0;
    if (trazione_inserita == 0 && (velocita_distacco != 0 || std::abs(velocita_treno) > 0.0001)) {
      if (velocita_distacco != 0) velocita_treno = velocita_distacco;
      if (forza_frenante_locomotiva > l) {
        prova_antislittante_attiva = 1;
        // Brings automatic force plus excess down to the limit: 18000 less an automatic 12000
        // leaves 6000. The value turns negative when the automatic force alone is above the limit.
        lavoro_frenatura = l - automatica;
      }
    }
  }
}

void penalita() {
  tipo_e646& s = e646;
  int32_t lampade = 0;
  for (int i = 1; i <= 6; ++i) lampade += lampeggio_spie_slittamento[static_cast<size_t>(i)];
  // The absolute difference keeps the interval working if the simulated time jumps back.
  if (lampade > 0 && std::abs(ora_simulata - s.ora_penalita_antislittante) > 1) {
    errori_conduzione += 1000;
    s.ora_penalita_antislittante = ora_simulata;
  }
  if (std::abs(ora_simulata - ultimo_controllo_freno) > 5) {
    ultimo_controllo_freno = ora_simulata;
    const bool viaggiatori = servizio_viaggiatori == 2;
    if (pressione_volume_b < 2.8 && std::abs(velocita_treno) > 0.1) {
      errori_conduzione += 5;
      if (viaggiatori) penalita_servizio += 5;
    }
    const double w = trazione_inserita == 1 ? 0.25 : 1;
    const double soglia = trazione_inserita == 1 ? 80000 : 10000;
    // Measures how much the braking changed since the last check. Without traction and with ten
    // hauled vehicles, a change of 30000 costs 30000 × 0.001 × 2 = 60 points.
    const double delta = std::abs(std::abs(lavoro_frenatura) - lavoro_frenatura_controllato);
    if (viaggiatori && std::abs(velocita_treno) > 0.3 && delta > soglia)
      penalita_servizio += delta * w * 0.001 * (numero_rotabili_rimorchiati / 10.0 + 1);
    lavoro_frenatura_controllato = std::abs(lavoro_frenatura);
  }
}

}  // namespace

void e646_freno_pneumatico() {
  freno_obiettivo_barilotto();
  freno_valvola(valvola_e646);
  const double c = freno_treno();
  const double automatica = freno_diretto(c);
  trattenuta_e_bloccaggio(automatica);
  penalita();
  // Runs last, so freno_treno has worked with the control reservoir's pressure from before this
  // update.
  freno_serbatoio_comando(pressione_serbatoio_comando, coefficiente_perdite_aria);
}

}  // namespace vardomix
