#include "vehicles/comune/freno_automatico.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/comune/flussi_aria.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/volumi_aria_e444r.h"

namespace vardomix {

namespace {

// Flow toward a target difference, at most `limite` bar.
double differenza_limitata(double differenza, double limite) {
  return minimo(std::abs(differenza), limite) * segno(differenza);
}

void alimentazione_normale(const valvola_freno& v) {
  const double dt = passo_tempo;
  const double r = pressione_cilindri_richiesta;
  const double p = pressione_rubinetto_freno;
  const double pm = pressione_moderabile;
  const double vc = volume_condotta;
  double& b = pressione_barilotto;

  const double t = minimo(r, 5.4);
  if (t > b) b = minimo(t, b + minimo(t - b + 0.05, 0.7) * dt);
  else if (r < b) b = massimo(t, b - minimo(b - t + 0.05, 0.7) * dt);

  const double pc = pressione_condotta;
  const double pb = pressione_volume_b;
  const double pmain = pressione_serbatoi_principali;
  double qa = 0;
  double qb = 0;
  if (p > 2.85) {
    // Relay valve to the pipe, slowed when the main reservoirs are not well above it. Each flow
    // heads for the relay's pressure, or for the reservoirs' where they are too low to feed it,
    // and stops there however long the frame.
    double d1 = differenza_limitata(b - pc, 0.5), verso_a = b;
    if (pc < pmain && pmain - pc < 2 && (pmain - pc) / 2 < d1) d1 = (pmain - pc) / 2, verso_a = pmain;
    qa = fino_a(dt * d1 * (0.16 * vc + 160), pc, verso_a, vc);

    double d2 = differenza_limitata(b - pb - pm, 0.5), verso_b = b - pm;
    if (pb < pmain && pmain - pb - pm < 2 && (pmain - pb - pm) / 2 < d2) d2 = (pmain - pb - pm) / 2, verso_b = pmain - pm;
    qb = 65 * dt * d2;
    if (qb > 0) qb *= 1.1;
    qb = fino_a(qb, pb, verso_b, capacita_volume_b);

    if (velocita_moderabile > 0) {
      // Filling burst after an overcharge push.
      d1 = differenza_limitata(r - pc, 0.7);
      qa = fino_a(dt * d1 * (0.78 * vc + 65), pc, r, vc);
      // The sign is that of b − pb + 1.4: the train side keeps filling up to b + 1.4.
      d2 = v.margine_prima ? minimo(std::abs(b + 0.4 - pb), 0.5) * segno(b + 1.4 - pb)
                           : minimo(std::abs(b - pb + 0.4), 0.5) * segno(b - pb + 1.4);
      double verso_burst = b + 1.4;
      if (pb < pmain && pmain - pb < 2 && (pmain - pb) / 2 < d2) d2 = (pmain - pb) / 2, verso_burst = pmain;
      qb = 91 * dt * d2;
      if (qb > 0) qb *= 1.1;
      qb = fino_a(qb, pb, verso_burst, capacita_volume_b);
    }

    if (pc > 5.4 && velocita_moderabile < 0) {
      // Overcharged pipe after a burst: blended toward the fast regulation.
      double qs = qa;
      const double d1r = differenza_limitata(r - pc, 0.7);
      const double qr = fino_a(dt * d1r * (0.78 * vc + 65), pc, r, vc);
      if (qs < 0) qs = minimo(qs, -0.0012 * aria_condotta);
      if (pc < 6.2) {
        const double w = (pc - 5.4) / (6.2 - 5.4);
        qa = (1 - w) * qs + w * qr;
      } else {
        qa = qr;
      }
    }
    if (qb > 0) {
      aria_serbatoi_principali -= qb;
      ricalcola_serbatoi_principali();
    }
  } else {
    // Emergency: the pipe vents whatever the equalising reservoir does.
    qa = fino_a(-195 * dt * minimo(pc, 1.2), pc, 0, vc);
    qb = fino_a(-195 * dt * minimo(pb, 1.2), pb, 0, capacita_volume_b);
  }
  v.aria_volume_a(qa);
  v.aria_volume_b(qb);
}

// The valve's feed toward a volume at pressione under the cab signal's venting: up to the
// equalising reservoir's pressure (or back toward the main reservoirs while they stand lower).
// A frame longer than the venting takes to empty the volume (a stall of the machine) has vented
// it to the open air first: the feed then stops where venting and feeding balance, where short
// frames hold it, rather than refilling it to the equalising reservoir.
double alimentazione_rs(const valvola_freno& v, double pressione, double volume, double fattore) {
  const double pm = pressione_serbatoi_principali;
  const double salto = minimo(4.0, pm - pressione);
  const double q = 15 * passo_tempo * (v.alimentazione_senza_ritorno ? massimo(0.0, salto) : salto) * fattore;
  double verso = minimo(pressione_barilotto, pm);
  if (65 * passo_tempo >= volume) verso = minimo(verso, bilancio_scarica_rs(pm, fattore));
  return fino_a(q, pressione, q > 0 ? verso : pm, volume);
}

void intervento_rs(const valvola_freno& v) {
  const double dt = passo_tempo;
  const double vc = volume_condotta;
  const double p = pressione_rubinetto_freno;
  double& b = pressione_barilotto;

  v.aria_volume_a(fino_a(massimo(-65 * dt * minimo(4.0, pressione_condotta), -0.3 * vc), pressione_condotta, 0, vc));
  v.aria_volume_b(fino_a(-65 * dt * minimo(4.0, pressione_volume_b), pressione_volume_b, 0, capacita_volume_b));
  if (p > 2.85) {
    // The valve keeps feeding while the cab signalling vents.
    const double fattore = std::pow(p / 5, 1.5);
    double qa = alimentazione_rs(v, pressione_condotta, vc, fattore);
    if (pressione_condotta > b) qa = 0;
    double qb = alimentazione_rs(v, pressione_volume_b, capacita_volume_b, fattore);
    if (pressione_volume_b > b) qb = 0;
    v.aria_volume_a(qa);
    v.aria_volume_b(qb);
    aria_serbatoi_principali -= qa;
    ricalcola_serbatoi_principali();
    const double pc = pressione_condotta;
    const double tb = minimo(minimo(pc + std::sqrt(0.9 * pc), pressione_cilindri_richiesta), pressione_moderabile + 5);
    b -= quota_del_passo(1) * (b - tb);
  } else {
    v.aria_volume_a(fino_a(-30 * dt * pressione_condotta, pressione_condotta, 0, vc));
    v.aria_volume_b(fino_a(-30 * dt * pressione_volume_b, pressione_volume_b, 0, capacita_volume_b));
    b -= minimo(dt * minimo(b, 1.0), b);
  }
}

}  // namespace

void ricalcola_serbatoi_principali() {
  pressione_serbatoi_principali =
      volume_serbatoi_principali > 0 ? massimo(0.0, aria_serbatoi_principali / volume_serbatoi_principali - 1) : 0;
}

void ricalcola_condotta_principale() {
  pressione_condotta_principale =
      volume_condotta_principale > 0 ? massimo(0.0, aria_condotta_principale / volume_condotta_principale - 1) : 0;
}

void freno_obiettivo_barilotto() {
  const double p = pressione_rubinetto_freno;
  const double pm = pressione_moderabile;
  double x = 0;
  if (p < 4.6) x = -0.3 * (4.6 - p);
  // A brake application takes back at most 66 % of the overcharge.
  x = massimo(x, -0.66 * pm);
  pressione_cilindri_richiesta =
      massimo(0.0, minimo(pm + minimo(p + x, 5.0), pressione_serbatoi_principali - 0.1));
  e444r_distributore_freno();
}

void freno_valvola(const valvola_freno& valvola) {
  if (rs_sovravelocita + rs_scarica_iniziale + rs_frenatura == 0) alimentazione_normale(valvola);
  else intervento_rs(valvola);
}

void freno_aria_cilindri_treno(double aumento) {
  if (!(aumento > 0)) return;
  aria_condotta_principale -= aumento * 0.00085 * (massa_frenata_treno - massa_frenata_locomotiva);
  ricalcola_condotta_principale();
  aria_serbatoi_principali -= aumento * 0.00085 * (massa_frenata_locomotiva + 20000);
  ricalcola_serbatoi_principali();
}

void freno_serbatoio_comando(double& comando, double perdita) {
  const double m = massimo(pressione_volume_b, pressione_condotta_principale);
  if (comando < m) comando = minimo(m, 5.0);
  comando = massimo(pressione_volume_b, comando);
  comando = minimo(comando, 5.0);
  if (m < 2) comando = massimo(m, comando - perdita * passo_tempo * 0.2);
}

}  // namespace vardomix
