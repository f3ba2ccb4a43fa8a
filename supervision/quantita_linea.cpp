/*
 * Derives what the line imposes on the train: the chainage, the speed limit 1,000 m ahead, and the
 * catenary voltage with its trips. Each calculation reads the line section or lists for a position
 * and writes shared globals. The voltage model keeps its targets and timers in modello_tensione
 * between calls, so calcola_tensione_linea has to be called with modo 0 before its regular use.
 * The supply class it returns is the one verifica_tensione_linea_bassa expects, together with the
 * tensione_linea it has just set.
 */
#include "supervision/quantita_linea.h"

#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/stato_view.h"

namespace vardomix {

// --- Kilometre chainage ----------------------------------------------------------------------

void calcola_progressiva() {
  bool decrescente = false;
  progressiva_corrente = progressiva_di(scenario.progressive, metro_disegno, &decrescente);
  progressiva_decrescente = decrescente ? 1 : 0;
}

// --- Line speed ahead --------------------------------------------------------------------------

namespace {

// Lowers the speed to an entry of a restriction list that covers m and moves its cursor by at
// most one entry toward m. The lists end with an entry whose start is 0.
void applica_lista(const std::array<tipo_velocita_tratto, 101>& lista, int32_t& cursore, int32_t m, int32_t& velocita) {
  const int32_t ultimo = static_cast<int32_t>(lista.size()) - 1;
  cursore = std::clamp(cursore, 0, ultimo);
  const tipo_velocita_tratto& e = lista[static_cast<size_t>(cursore)];
  // The entry is tested before the cursor moves, so a newly reached entry takes effect on the next
  // call. After a jump along the line the cursor needs one call per entry to catch up. Speeds are
  // stored in steps of 5, and an entry can lower the limit but not raise it.
  if (e.inizio <= m && m <= e.fine) velocita = minimo(velocita, 5 * e.velocita);
  if (m < e.inizio && cursore > 1) {
    --cursore;
  } else if (cursore < ultimo) {
    const tipo_velocita_tratto& dopo = lista[static_cast<size_t>(cursore + 1)];
    if (dopo.inizio > 0 && m > dopo.inizio - 1) ++cursore;
  }
}

}  // namespace

void calcola_velocita_linea_avanti() {
  const int32_t m = posizione_treno_intera + 1000;
  // For m = 1040 this gives section 20, where rounding would already give 21 and apply the next
  // limit too early.
  const int32_t sezione = static_cast<int32_t>(std::floor(m / 50.0));  // truncated, not rounded
  velocita_linea = 5 * tratto_linea(sezione).velocita;
  applica_lista(velocita_deviate, indice_velocita_deviate_linea, m, velocita_linea);
  applica_lista(rallentamenti, indice_rallentamenti_linea, m, velocita_linea);
}

// --- Catenary voltage ----------------------------------------------------------------------------

namespace {

double tensione_di_livello(int32_t livello) {
  switch (livello) {
    case 0: return 3700;
    case 1: return 3350;
    case 2: return 3000;
    default: return 2650;
  }
}

// Swing of the drawn targets around the nominal level, by catenary class.
double ampiezza_classe(int32_t k) {
  if (k == 1 || k == 4) return 200;
  if (k == 2 || k == 5) return 400;
  return 600;
}

double segno(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

}  // namespace

void calcola_tensione_linea(int32_t& modo, double& resistenza, int32_t& tipo_resistenza, int32_t& classe) {
  tipo_modello_tensione& m = modello_tensione;
  const tipo_segmento& sezione = tratto_linea(CLng(posizione_treno / 50));
  // The flag packs four fields: bit 0 selects the model, bits 1 to 3 the line class, bits 4 and 5
  // the level, bits 6 and 7 the supply class. A flag of 91 means modelled, class 5, level 1 (3,350
  // V) and supply class 1.
  const int32_t flag = sezione.modello_tensione;
  const bool modellata = (flag & 1) != 0;
  const int32_t classe_linea = (flag / 2) % 8;
  const int32_t livello = (flag / 16) % 4;
  const double dt = passo_tempo;

  // This mode only sets the starting voltage and draws the timers; resistenza, tipo_resistenza and
  // classe are left untouched.
  if (modo == 0) {
    tensione_nominale_linea = modellata ? tensione_di_livello(livello) : sezione.tensione * 25.0;
    m.velocita_tensione = 0.05;
    m.timer_calo_tensione = Rnd() * 250 + 180;
    m.tensione_salvata = 0;
    timer_fluttuazione_tensione = Rnd() * 300;
    return;
  }

  m.fluttuazione_attiva = 0;
  resistenza = 0;
  // The supply class is judged by the nominal voltage from the previous call, since the new one is
  // worked out below; up to 1,800 V it is 0.
  classe = tensione_nominale_linea < 1801 ? 0 : (flag / 64) % 4;

  if (!modellata) {
    tensione_nominale_linea = sezione.tensione * 25.0;
    tensione_linea = tensione_nominale_linea;
    m.tensione_salvata = 0;
    // Without the model the same flag bits have other meanings: bits 1 to 3 give the resistance,
    // bit 4 its type and bit 5 switches the fluctuation on.
    resistenza = classe_linea;
    tipo_resistenza = (flag / 16) % 2;
    m.fluttuazione_attiva = (flag / 32) % 2;
  } else {
    const int32_t k = classe_linea;
    tipo_resistenza = 1;
    m.fluttuazione_attiva = 1;
    const double vn = tensione_di_livello(livello);

    const bool raggiunto = std::fabs(m.tensione_obiettivo - tensione_nominale_linea) < 15;
    const bool cambiata = k != m.classe_linea_precedente || livello != m.livello_linea_precedente;
    if ((raggiunto || cambiata) && k > 0) {
      const double a = ampiezza_classe(k);
      // Level 2 with class 1 draws a target between 2,800 and 3,200 V. For level 3 with class 3
      // the range would start at 2,050 V, so low draws are raised to 2,500 V.
      m.tensione_obiettivo = std::max(2500.0, vn - a + Rnd() * 2 * a);
      m.velocita_tensione = Rnd() * 0.05 + 0.03;
    }
    if (k == 0) {
      m.tensione_obiettivo = vn;
      if (m.velocita_tensione == 0) m.velocita_tensione = Rnd() * 0.05 + 0.03;
    }

    // The voltage settles on its target by itself only when close; otherwise it moves with the run.
    const double d = m.tensione_obiettivo - tensione_nominale_linea;
    // Farther than 10 V away, the step is proportional to the distance run: at 0.05 V per metre
    // and 20 m/s the voltage moves 1 V per second, and it stays put while the train stands.
    if (std::fabs(d) <= 10)
      tensione_nominale_linea += d * dt * 0.05;
    else
      tensione_nominale_linea += segno(d) * dt * m.velocita_tensione * velocita_treno;

    // Dips of the heavier classes.
    if (k >= 4) {
      if (m.timer_calo_tensione < 0.1) {
        // A saved voltage of 0 means no dip is under way. For class 4 a dip takes off 300 to 600
        // V, not below 2,300 V, and lasts 15 to 75 s. The saved value then returns, and the next
        // dip follows after 160 to 1,160 s; higher classes dip deeper and more often.
        if (m.tensione_salvata == 0) {
          m.tensione_salvata = CLng(tensione_nominale_linea);
          tensione_nominale_linea = std::max(2300.0, tensione_nominale_linea - (Rnd() * 300 * (k - 3) + 300));
          m.timer_calo_tensione = Rnd() * 60 + 15;
        } else {
          tensione_nominale_linea = m.tensione_salvata;
          m.tensione_salvata = 0;
          m.timer_calo_tensione = (Rnd() * 250 + 40) * (8 - k);
        }
      }
      m.timer_calo_tensione -= dt;
    } else {
      m.tensione_salvata = 0;
    }

    if (k == 0) m.tensione_obiettivo = vn;
    tensione_linea = tensione_nominale_linea;
    m.classe_linea_precedente = k;
    m.livello_linea_precedente = livello;
  }

  // The small fluctuation around the nominal value.
  if (m.fluttuazione_attiva == 1) {
    if (std::fabs(m.fluttuazione_obiettivo - m.fluttuazione) < 2) {
      const double r = Rnd();
      m.fluttuazione_obiettivo = (r * 50 + 5) * segno(Rnd() - 0.5);
      // About one change in ten is a sudden jump at 1,000 V per second; the others drift at 3 to
      // 18.
      m.velocita_fluttuazione = Rnd() <= 0.1 ? 1000 : Rnd() * 15 + 3;
    }
    const double passo = m.velocita_fluttuazione * dt;
    const double resto = m.fluttuazione_obiettivo - m.fluttuazione;
    // The last step lands exactly on the target, so a fast change cannot overshoot and swing back
    // and forth.
    m.fluttuazione = std::fabs(resto) <= passo ? m.fluttuazione_obiettivo : m.fluttuazione + segno(resto) * passo;
    // The offset goes into tensione_linea only; added to the nominal value it would build up from
    // call to call.
    tensione_linea = tensione_nominale_linea + m.fluttuazione;
  }
}

void verifica_tensione_linea_bassa(int32_t& classe, double& tempo_interruzione) {
  const double v = tensione_linea;
  if (v <= 1000) return;  // no supply there to trip
  switch (classe) {
    case 1:
    case 2:
      if (v < (classe == 1 ? 1650 : 1800)) {
        tempo_interruzione = 12;
        punti_penalita += 100;
      }
      break;
    case 3:
      if (v < 1650) {
        tempo_interruzione = 12;
        punti_penalita += 100;
        // An undervoltage trip also puts off the next random outage by 100 to 300 s, so the test
        // below cannot replace the 12 s just set.
        timer_fluttuazione_tensione = Rnd() * 200 + 100;
      }
      // Random outages of this supply, without a penalty.
      if (timer_fluttuazione_tensione < 0) {
        tempo_interruzione = Rnd() * 50 + 12;
        timer_fluttuazione_tensione = Rnd() * 200 + (v - 1000) / 10;
      }
      timer_fluttuazione_tensione -= passo_tempo;
      break;
    default:
      break;
  }
}

}  // namespace vardomix
