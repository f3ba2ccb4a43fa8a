#include "vehicles/e646/freno_e646.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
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

void ricalcola_serbatoi_principali() {
  pressione_serbatoi_principali =
      volume_serbatoi_principali > 0 ? massimo(0.0, aria_serbatoi_principali / volume_serbatoi_principali - 1) : 0;
}

void ricalcola_condotta_principale() {
  pressione_condotta_principale =
      volume_condotta_principale > 0 ? massimo(0.0, aria_condotta_principale / volume_condotta_principale - 1) : 0;
}

double limitata(double differenza, double limite) { return minimo(std::abs(differenza), limite) * segno(differenza); }

double ginocchio(double x) { return e444r_curva_ginocchio(x, 7.4, 8, 4, 0.5); }
double manometro(double p) { return e444r_curva_forza_frenante(p); }

void obiettivo_barilotto() {
  const double p = pressione_rubinetto_freno;
  const double pm = pressione_moderabile;
  double o = 0;
  if (p < 4.6) o = -0.3 * (4.6 - p);
  if (-0.66 * pm > o) o = -0.66 * pm;
  pressione_cilindri_richiesta = massimo(0.0, minimo(pm + minimo(p + o, 5.0), pressione_serbatoi_principali - 0.1));
  e444r_distributore_freno();
}

void alimentazione_normale() {
  const double dt = passo_tempo;
  const double r = pressione_cilindri_richiesta;
  const double pm = pressione_moderabile;
  const double vc = volume_condotta;
  double& b = pressione_barilotto;

  const double t = minimo(r, 5.4);
  if (t > b) b = minimo(t, b + dt * minimo(t - b + 0.05, 0.7));
  else if (r < b) b = massimo(t, b - dt * minimo(b - t + 0.05, 0.7));

  const double pc = pressione_condotta;
  const double pb = pressione_volume_b;
  const double pmain = pressione_serbatoi_principali;
  double qa = 0;
  double qb = 0;
  if (pressione_rubinetto_freno > 2.85) {
    double g = limitata(b - pc, 0.5);
    if (pc < pmain && pmain - pc < 2) g = minimo(g, (pmain - pc) / 2);
    qa = dt * g * (0.16 * vc + 160);
    double h = limitata(b - pb - pm, 0.5);
    if (pb < pmain && pmain - pb - pm < 2) h = minimo(h, (pmain - pb - pm) / 2);
    qb = 65 * dt * h;
    if (qb > 0) qb *= 1.1;
    if (velocita_moderabile > 0) {
      g = limitata(r - pc, 0.7);
      qa = dt * g * (0.78 * vc + 65);
      h = minimo(std::abs(b + 0.4 - pb), 0.5) * segno(b + 1.4 - pb);
      if (pb < pmain && pmain - pb < 2) h = minimo(h, (pmain - pb) / 2);
      qb = 91 * dt * h;
      if (qb > 0) qb *= 1.1;
    }
    if (pc > 5.4 && velocita_moderabile < 0) {
      double rele = qa;
      const double valvola = dt * limitata(r - pc, 0.7) * (0.78 * vc + 65);
      if (rele < 0) rele = minimo(rele, -0.0012 * aria_condotta);
      if (pc < 6.2) {
        const double w = (pc - 5.4) / (6.2 - 5.4);
        qa = (1 - w) * rele + w * valvola;
      } else {
        qa = valvola;
      }
    }
    if (qb > 0) {
      aria_serbatoi_principali -= qb;
      ricalcola_serbatoi_principali();
    }
  } else {
    qa = -195 * dt * minimo(pc, 1.2);
    qb = -195 * dt * minimo(pb, 1.2);
  }
  e646_aria_volume_a(qa);
  e646_aria_volume_b(qb);
}

void scarico_rs() {
  const double dt = passo_tempo;
  double& b = pressione_barilotto;
  e646_aria_volume_a(massimo(-65 * dt * minimo(pressione_condotta, 4.0), -0.3 * volume_condotta));
  e646_aria_volume_b(-65 * dt * minimo(pressione_volume_b, 4.0));
  if (pressione_rubinetto_freno > 2.85) {
    const double pmain = pressione_serbatoi_principali;
    const double fattore = std::pow(pressione_rubinetto_freno / 5, 1.5);
    double qa = 15 * dt * minimo(pmain - pressione_condotta, 4.0) * fattore;
    if (pressione_condotta > b) qa = 0;
    double qb = 15 * dt * minimo(pmain - pressione_volume_b, 4.0) * fattore;
    if (pressione_volume_b > b) qb = 0;
    e646_aria_volume_a(qa);
    e646_aria_volume_b(qb);
    aria_serbatoi_principali -= qa;
    ricalcola_serbatoi_principali();
    const double pc = pressione_condotta;
    const double t = minimo(minimo(pressione_cilindri_richiesta, pc + std::sqrt(0.9 * pc)), 5 + pressione_moderabile);
    b -= dt * (b - t);
  } else {
    e646_aria_volume_a(-30 * dt * pressione_condotta);
    e646_aria_volume_b(-30 * dt * pressione_volume_b);
    b -= dt * minimo(b, 1.0);
  }
}

void parte_ritardata(double& x, double t, double massimo_parte) {
  const double dt = passo_tempo;
  x += (t - x) * dt * rapidita_frenatura;
  if (x > t && massimo_parte > 0 && (x - t) * rapidita_frenatura / massimo_parte < 0.003)
    x = massimo(t, x - 0.003 * massimo_parte * dt);
}

// The train's distributors and force; returns the block friction factor.
double freno_treno() {
  tipo_e646& s = e646;
  const double dt = passo_tempo;
  const double f = minimo(pressione_condotta_principale / 4, 1.0);
  double d = pressione_serbatoio_comando - pressione_volume_b;
  if (d < 0.05) d = 0;
  const double m = minimo(d, 1.4);
  const double fmax = f * 0.7285 * massa_frenata_treno;
  const double ft = massimo(0.0, m * fmax);

  s.riempimento_cilindri_treno = massimo(0.0, s.riempimento_cilindri_treno + dt * (m * f * 0.7285 - s.riempimento_cilindri_treno));
  const double aumento = s.riempimento_cilindri_treno - s.riempimento_cilindri_treno_precedente;
  if (aumento > 0) {
    aria_condotta_principale -= aumento * 0.00085 * (massa_frenata_treno - massa_frenata_locomotiva);
    ricalcola_condotta_principale();
    aria_serbatoi_principali -= aumento * 0.00085 * (massa_frenata_locomotiva + 20000);
    ricalcola_serbatoi_principali();
  }
  s.riempimento_cilindri_treno_precedente = s.riempimento_cilindri_treno;

  const double q = quota_massa_frenata_ft;
  parte_ritardata(forza_frenante_fissa, (1 - q) * ft, (1 - q) * fmax);
  parte_ritardata(forza_frenante_variabile, q * ft, q * fmax);

  const double velocita_cilindri = Val(Combo_loc_f.Text());
  pressione_cilindri_treno += (m * f - pressione_cilindri_treno) * dt * velocita_cilindri * 0.01;

  if (fattore_freno_alta_velocita < 0.7) fattore_freno_alta_velocita = 0.7;
  const double v = std::abs(velocita_treno);
  if (freno_alta_velocita == 0 && v > 16) freno_alta_velocita = -1;
  if (freno_alta_velocita == -1 && v < 15) freno_alta_velocita = 0;
  if (tipo_mezzo == "645") freno_alta_velocita = -1;
  fattore_freno_alta_velocita += ((freno_alta_velocita == -1 ? 1.0 : 0.7) - fattore_freno_alta_velocita) * dt * 0.5;

  const double c = calcola_attrito_ceppi_locomotiva(v);
  forza_frenante = forza_frenante_variabile * c * fattore_freno_alta_velocita + forza_frenante_fissa;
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
  for (int k = 1; k <= 5; ++k) {
    const double y = manometro(massimo(0.0, ginocchio(x)));
    x += (p - y) * 0.2 / k;
  }
  const double leva = leva_freno_moderabile;
  const double domanda = leva < 1.01 ? minimo(0.53 * leva, 0.99 * x) : minimo(leva, 0.99 * x);
  const double lettura = pressione_manometro_cilindri;
  const double rapidita = lettura > 1.5 ? 0.17 : 0.25;
  double& y = frazione_moderabile_cilindri;
  if (domanda > y) {
    y += 0.3 * dt * minimo(domanda - y + 0.01, rapidita);
    if (leva > 1.01) y += 0.3 * dt * minimo(domanda - y + 0.01, rapidita);
    y = minimo(y, domanda);
  } else if (domanda < y) {
    y = massimo(domanda, y - 0.3 * dt * minimo(y - domanda + 0.01, rapidita));
  }
  y = minimo(y, 1.0);
  double& comandata = frazione_moderabile_comandata;
  comandata = minimo(1.0, comandata + (domanda - comandata) * dt * 1.4);
  livello_freno_moderabile = y;
  livello_freno_moderabile_ritardato = comandata;

  const double automatica = pressione_cilindri_treno * 0.7285 * c * fattore_freno_alta_velocita * massa_frenata_locomotiva;
  const double diretta = c * 145000 * y;
  lavoro_frenatura = diretta > automatica ? diretta - automatica : 0;
  forza_frenante_locomotiva = massimo(diretta, automatica);

  const double pd = ginocchio(y);
  const double pa = fattore_freno_alta_velocita * pressione_cilindri_treno * 2.79;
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
    const double h = a * 3125 * (sabbia ? 1.25 : 1) - automatica;
    if (forza_frenante + h + resistenza_avanzamento < std::abs(spinta)) {
      velocita_distacco = 0.001 * (spinta == 0 ? -1 : segno(spinta));
      distacco = true;
    }
  }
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
        lavoro_frenatura = l - automatica;
      }
    }
  }
}

void penalita() {
  tipo_e646& s = e646;
  int32_t lampade = 0;
  for (int i = 1; i <= 6; ++i) lampade += lampeggio_spie_slittamento[static_cast<size_t>(i)];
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
    const double delta = std::abs(std::abs(lavoro_frenatura) - lavoro_frenatura_controllato);
    if (viaggiatori && std::abs(velocita_treno) > 0.3 && delta > soglia)
      penalita_servizio += delta * w * 0.001 * (numero_rotabili_rimorchiati / 10.0 + 1);
    lavoro_frenatura_controllato = std::abs(lavoro_frenatura);
  }
}

void serbatoio_comando() {
  double& c = pressione_serbatoio_comando;
  const double q = massimo(pressione_volume_b, pressione_condotta_principale);
  if (c < q) c = minimo(q, 5.0);
  c = minimo(massimo(c, pressione_volume_b), 5.0);
  if (q < 2) c = massimo(q, c - coefficiente_perdite_aria * passo_tempo * 0.2);
}

}  // namespace

void e646_freno_pneumatico() {
  obiettivo_barilotto();
  if (rs_sovravelocita + rs_scarica_iniziale + rs_frenatura != 0) scarico_rs();
  else alimentazione_normale();
  const double c = freno_treno();
  const double automatica = freno_diretto(c);
  trattenuta_e_bloccaggio(automatica);
  penalita();
  serbatoio_comando();
}

}  // namespace vardomix
