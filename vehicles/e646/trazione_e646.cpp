/*
 * Works out, once per frame, the motor current that the notch produces, and the protections that
 * can cut it. The exclusion flag, relay and lock-out are settled first, then the grouping moves
 * towards the one the notch asks for, and only then is the current computed from speed, line
 * voltage, rheostat and field weakening. An overcurrent clears ir_chiuso, which the next call
 * turns into an exclusion that lasts until the notch is back at zero. Working timers live in the
 * structure passed in, so two vehicles can run the same code without sharing them.
 */
#include "vehicles/e646/trazione_e646.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/combinatore_e646.h"

namespace vardomix {

namespace {

constexpr int testo_marcia_inversa = 414;

bool slitta(std::initializer_list<int> assi) {
  for (int a : assi)
    if (assi_slittanti[static_cast<size_t>(a)] != 0) return true;
  return false;
}

// Counts the listed axles that slip; element 0 of the array is not an axle here but the number
// used to correct the line current.
int conta(std::initializer_list<int> assi) {
  int n = 0;
  for (int a : assi) n += assi_slittanti[static_cast<size_t>(a)] != 0;
  return n;
}

// The current of a grouping's branch; a denominator near zero or below (a speed term out of
// the formula's range) is caught by the 2200 A rule like any other excess.
double corrente_ramo(double x, double e, double c, double r, double m, double v) {
  // The power is taken on the absolute value because a negative base with a fractional exponent
  // gives NaN; the sign is put back in front. At standstill x is 0 and only r + 0.5 remains: 3000
  // V over 9.5 + 0.5 gives 300 A.
  const double d = segno(x) * 0.0013 * std::pow(std::abs(x), e) * m + r * 0.15 * x + (r + 0.5) + c * x * (1 - m);
  return d != 0 ? v / d : INFINITY;
}

// Keeps the result finite for the ammeter and the relays: -5 passes unchanged, while -11, 2500 and
// NaN all become 2200.
double regola_2200(double i) { return (!std::isfinite(i) || i < -10 || i > 2200) ? 2200 : i; }

void apri_ir() { ir_chiuso = 0; }

}  // namespace

void e646_circuito_trazione(tipo_trazione_e646& r, double g) {
  const double dt = passo_tempo;
  const bool comandi = circuiti_comando_alimentati == 1;

  // 1. Enable.
  trazione_inserita = tacca > 0 ? 1 : 0;
  // The exclusion is released only at notch 0. The checks that follow set it again at once if
  // their cause persists, so the order matters.
  if (trazione_esclusa == 1 && tacca == 0) {
    trazione_esclusa = 0;
    tacca_suono_precedente = 0;
  }
  if (ir_chiuso == 0 || !comandi || stato_aggancio == 4) trazione_esclusa = 1;
  if (trazione_esclusa == 1) {
    trazione_inserita = 0;
    corrente_motori = 0;
  }
  // Low air cuts traction without setting the exclusion, so it returns with the pressure and needs
  // no trip to notch 0.
  if (pressione_serbatoi_principali < 5.5) trazione_inserita = 0;

  // 2–3. Line-voltage relay.
  if (secondi_trascorsi_da(r.ora_caduta_rele_tensione) > 1.5) rele_tensione_linea = 1;
  auto caduta = [&r] {
    trazione_esclusa = 1;
    rele_tensione_linea = 0;
    r.ora_caduta_rele_tensione = Timer();
  };
  const bool pantografo_comandato = interruttore_t1 == 1 || interruttore_t2 == 1;
  if (tensione_linea < 1600 && pantografo_comandato) {
    // Below 100 V the relay drops at once; from 100 to 1600 V only after the low voltage has
    // lasted more than 0.2 s, which lets short dips pass.
    if (tensione_linea < 100) caduta();
    else if (r.tempo_tensione_bassa > 0.2) caduta();
    else r.tempo_tensione_bassa += dt;
  } else {
    r.tempo_tensione_bassa = 0;
  }
  if (tensione_linea > 1600 && !pantografo_comandato) caduta();

  // 4. Brake-pipe lock-out.
  if (blocco_trazione_condotta == 0 && pressione_condotta < 3.5) blocco_trazione_condotta = -1;
  if (tacca == 0 && pressione_condotta > 4.5) blocco_trazione_condotta = 0;
  if (blocco_trazione_condotta == -1) trazione_esclusa = 1;

  // 5. The grouping the notch asks for.
  aggruppamento_motori_tacca = tacca > 52 ? 3 : tacca > 43 ? 2 : tacca > 32 ? 1 : 0;
  if (motori_esclusi > 0) aggruppamento_motori_tacca = minimo(aggruppamento_motori_tacca, 2);

  // 6. One grouping step at a time.
  if (cem_in_movimento == 0 && aggruppamento_motori == aggruppamento_motori_richiesto && comandi &&
      pressione_serbatoi_principali > 5.5) {
    if (aggruppamento_motori_tacca > aggruppamento_motori_richiesto && trazione_esclusa == 0) {
      ++aggruppamento_motori_richiesto;
      if (assi_slittanti[0] > 0 || slitta({1, 2, 3, 4, 5, 6})) errori_conduzione += 100;
      // The penalty doubles with each weakening step still in: step 1 costs 5, step 3 costs 20.
      if (indebolimento_campo > 0) errori_conduzione += 5 * std::pow(2.0, indebolimento_campo - 1);
    } else if (aggruppamento_motori_tacca < aggruppamento_motori_richiesto) {
      --aggruppamento_motori_richiesto;
    }
    if (aggruppamento_motori_richiesto != aggruppamento_motori) {
      transizione_aggruppamento = 1;
      r.ora_inizio_transizione = Timer();
    }
  }

  // 7. Rheostat step, and the transition taking effect after 4 s.
  r.tacca_reostato = tacca;
  if (aggruppamento_motori_richiesto != aggruppamento_motori) {
    // During a transition the resistance comes from a substitute notch, while the current formula
    // below still follows the real one.
    if (aggruppamento_motori_richiesto > aggruppamento_motori) r.tacca_reostato = 2;
    else r.tacca_reostato = aggruppamento_motori == 1 && aggruppamento_motori_richiesto == 0 ? 15 : 4;
    if (secondi_trascorsi_da(r.ora_inizio_transizione) > 4) {
      aggruppamento_motori = aggruppamento_motori_richiesto;
      transizione_aggruppamento = 0;
    }
  }

  // 8. Motor current.
  if (trazione_inserita == 1) {
    const double v = velocita_treno;
    const double tensione = tensione_linea;
    const double res = resistenze_reostato[static_cast<size_t>(limita(r.tacca_reostato, 0, 60))];
    const double m = fattori_indebolimento_serie[static_cast<size_t>(limita(indebolimento_campo, 0, 5))];
    const double dip = caduta_corrente_slittamento_rele;
    const double n = assi_slittanti[0];
    const double s = segno(senso_marcia);
    auto termine = [&](double k) {
      double x = s * v * g * k;
      // A lower line voltage enlarges the speed term: at 1500 V it grows by about 1.69. The 100 V
      // guard keeps the division away from zero.
      if (tensione > 100) x *= std::pow(3000 / tensione, 0.76);
      return x;
    };
    double i = 0;
    if (tacca > 43) {
      const bool super = tacca > 52;
      double k = super ? 0.52 : 0.87, e = super ? 3.2 : 2.95, c = super ? 0.23 : 0.11 * 1.55;
      if (!super && motori_esclusi > 0) k = 0.52, e = 3.2, c = 0.23;
      if (super && motori_esclusi > 0) trazione_esclusa = 1;
      i = corrente_ramo(termine(k), e, c, res, m, tensione);
      // The branch current, less 400 A per slipping axle, is multiplied by the parallel branches:
      // 500 A with one slipping above notch 52 gives (500 - 400) * 4 = 400 A.
      const double linea = (i - 400 * n) * (super ? 4 : 3);
      if (!std::isfinite(i) || linea > corrente_intervento_interruttore) {
        spia_rmx_generale = 1;
        apri_ir();
      }
      if (!std::isfinite(i) || i - dip > soglie_corrente_gruppi[super ? 1 : 0]) {
        e646_correnti_motori();
        apri_ir();
      }
    } else if (tacca > 32) {
      i = corrente_ramo(termine(1.58), 2.8, 0.11 * 1.43, res, m, tensione);
      if (!std::isfinite(i) || i - dip > soglia_corrente_rele_esclusione) {
        spia_rmx_789 = 1;
        if (!std::isfinite(i) || i - dip > soglia_corrente_rele_massima) spia_rmx_123 = 1;
        // Slipping axles clear the lamps of the relays they affect. If both go out, one is lit
        // again from axles 1 and 6 against 3 and 4, ties going to spia_rmx_789: with only axle 2
        // slipping, it is 0 against 0 and that lamp lights.
        if (slitta({1, 2, 5, 6})) spia_rmx_789 = 0;
        if (slitta({2, 3, 4, 5})) spia_rmx_123 = 0;
        if (spia_rmx_789 == 0 && spia_rmx_123 == 0) {
          if (conta({1, 6}) >= conta({3, 4})) spia_rmx_789 = 1;
          else spia_rmx_123 = 1;
        }
        apri_ir();
      }
    } else {
      double x = s * v * g * 5.055;
      if (x < 0 && std::abs(v) > 70 / 3.6) {
        // Starting from 1.0 puts the timer past the 0.5 that step 13 tests; zero means it is idle.
        r.tempo_apertura_marcia_inversa = 1.0;
        apri_ir();
      }
      if (tensione > 100) x *= std::pow(3000 / tensione, 0.76);
      if (motori_esclusi > 0) x = x * 3 / 4;
      // Running backwards, the negative term is damped by speed: at 10 m/s it is divided by 13.
      if (x < 0) x = x / (std::abs(v) * 1.2 + 1);
      i = regola_2200(corrente_ramo(x, 2.5, 0.11, res, m, tensione));
      if (motori_esclusi == 1) {
        if (i - dip > soglia_corrente_rele_esclusione) {
          spia_rmx_101112 = 1;
          apri_ir();
        }
      } else if (i - dip > soglia_corrente_rele_massima) {
        spia_rmx_123 = 1;
        apri_ir();
      }
    }
    corrente_motori = regola_2200(i);
  } else {
    corrente_motori = 0;
  }

  // 9. Field weakening withdrawn where it is not allowed.
  if (pressione_serbatoi_principali > 5.5) {
    const bool marcia = tacca == 32 || tacca == 43 || tacca == 52 || tacca == 60;
    // Weakening comes out one step at a time, each after the minimum interval, so step 3 needs
    // three passes here.
    if ((!marcia || blocco_trazione_condotta == -1 || ir_chiuso == 0) && indebolimento_campo > 0 &&
        tempo_ultimo_indebolimento > intervallo_minimo_indebolimento && comandi) {
      --indebolimento_campo;
      tempo_ultimo_indebolimento = 0;
      riduzione_indebolimento_richiesta = 0;
    }
  }
  if (indebolimento_campo == 0) riduzione_indebolimento_richiesta = 0;
  tempo_ultimo_indebolimento += dt;

  // 10–11.
  verifica_strappo_trazione(0);
  // Charged on the frame the notch returns to zero. With 60000 and 45000 and five hauled vehicles
  // it adds 1.5 * 2 = 3.
  if (servizio_viaggiatori == 2 && tacca == 0 && tacca_precedente != 0 && trazione_opposta_segnalata == 0 &&
      std::abs(lavoro_frenatura) > 30000 && std::abs(forza_trazione) > 30000)
    penalita_servizio += (std::abs(forza_trazione) + std::abs(lavoro_frenatura) - 60000) / 30000 *
                         (numero_rotabili_rimorchiati / 5.0 + 1);

  // 12. Ammeter.
  corrente_amperometro = verso_obiettivo(corrente_amperometro, corrente_motori, 2000 * dt);

  // 13. About 3 s after a trip while running backwards the run ends.
  if (r.tempo_apertura_marcia_inversa > 0.5) {
    r.tempo_apertura_marcia_inversa += dt;
    if (r.tempo_apertura_marcia_inversa > 4.0) {
      r.tempo_apertura_marcia_inversa = 0;
      termina_corsa_con_domanda(testi(testo_marcia_inversa));
    }
  }
}

void e646_trazione() { e646_circuito_trazione(e646.trazione, fattore_trasmissione_e646); }

}  // namespace vardomix
