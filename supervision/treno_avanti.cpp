/*
 * Runs a simulated train ahead of the driven one and makes the signals behind it react to it.
 * While there is no such train, treno_avanti() looks at one line section per call for a start
 * object; once there is one, each call gathers speed targets, decides the start, moves the train
 * and then updates the occupied point treno_avanti_segnale. The signal functions start from that
 * point and walk back to the signal asked for, carrying a chain state and the position of the last
 * signal that changed it. The state lives in global variables, where posizione_treno_avanti 0
 * means no train and a target with posizione 0 is a free entry.
 */
#include "supervision/treno_avanti.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

using lista_obiettivi = std::array<tipo_obiettivo_treno_avanti, 8>;

// Far above any real speed, so std::min never picks it while another limit applies; it also serves
// as the starting value of the permitted speed.
constexpr double fine_restrizione = 1111;      // m/s: the speed that ends a restriction
// Compared with >=, so the 10,000,000 set at load also counts as no start time.
constexpr double nessuna_ora = 1000000;        // s: no start time
constexpr double portata_curve = 5000;         // m: targets farther ahead do not brake it yet

// Station numbers start at 1 and numero_stazioni_scenario itself is excluded. stazione() does no
// check of its own, so numbers read from line objects must pass here first.
bool stazione_valida(int32_t s) { return s >= 1 && s < numero_stazioni_scenario; }
tipo_stazione& stazione(int32_t s) { return scenario.stazioni[static_cast<size_t>(s)]; }

// Any number other than 1 or 2 gives list 3.
lista_obiettivi& lista(int32_t n) {
  if (n == 1) return obiettivi_treno_avanti_1;
  if (n == 2) return obiettivi_treno_avanti_2;
  return obiettivi_treno_avanti_3;
}

int32_t posti_liberi(const lista_obiettivi& l) {
  return static_cast<int32_t>(std::count_if(l.begin(), l.end(), [](const auto& e) { return e.posizione == 0; }));
}

// Puts the target in the first free entry; false when the list is full.
bool aggiungi(lista_obiettivi& l, double velocita, double posizione) {
  // Entries are not kept in order of position, so readers have to scan the whole list. A full list
  // is left untouched, and the caller can try again in a later frame.
  for (auto& e : l) {
    if (e.posizione != 0) continue;
    e.velocita = velocita;
    e.posizione = posizione;
    return true;
  }
  return false;
}

double kmh(double v) { return v / 3.6; }

// Speed of a restriction by its code: 30, 60 or 100 km/h for 0, 1 or any other value.
double velocita_per_codice(int32_t codice) { return kmh(codice == 0 ? 30 : (codice == 1 ? 60 : 100)); }

// The first station whose centre lies within 500 m of x, else 0.
int32_t stazione_presso(double x) {
  // The table is read from 1 up to the first station of tipo 0, which ends it even if filled
  // entries follow.
  for (int32_t i = 1; i < numero_stazioni_scenario; ++i) {
    const tipo_stazione& st = stazione(i);
    if (st.tipo == 0) break;
    if (std::fabs(st.centro - x) < 500) return i;
  }
  return 0;
}

// The nearest section at or up to n sections behind s holding a line signal (or, with the
// flag, a departure signal too); s − n when none does.
int32_t sezione_segnale_dietro(int32_t s, int32_t n, bool anche_partenza) {
  // The fallback still gives a usable place for the target: from section 240 with n = 50 and no
  // signal found, the result is 190, that is 9,500 m.
  for (int32_t j = s; j >= s - n; --j)
    if (tratto_contiene(j, oggetto_segnale_linea) || (anche_partenza && tratto_contiene(j, oggetto_segnale_partenza))) return j;
  return s - n;
}

// A stop at x with a dwell drawn between the two words; false while another stop is pending.
bool fissa_sosta(double x, int16_t minima, int16_t massima) {
  if (posizione_sosta_treno_avanti != 0) return false;
  posizione_sosta_treno_avanti = x;
  // With words 60 and 120, a draw of 0.5 gives 60 + 0.5 · 60 = 90 s.
  durata_sosta_treno_avanti = minima + Rnd() * (massima - minima);
  return true;
}

// Inside a cab-signal zone at x.
bool in_zona_rs(double x) {
  // The start belongs to the zone and the end does not, so adjoining zones do not overlap.
  for (const tipo_tratta_rs& t : scenario.tratte_rs)
    if (t.codice != 0 && t.inizio <= x && x < t.fine) return true;
  return false;
}

// The marks must go together with the lists: they are positions reached by the previous train and
// mean nothing for the next one.
void svuota_liste() {
  obiettivi_treno_avanti_1 = {};
  obiettivi_treno_avanti_2 = {};
  obiettivi_treno_avanti_3 = {};
  marche_sfoltimento_treno_avanti = {};
  lista_sfoltimento_treno_avanti = 1;
}

// --- The per-frame step --------------------------------------------------------------------------

void crea_treno_avanti(int32_t s, const tipo_oggetto& o, bool a_distanza) {
  // The train is created standing, with its head on the section of the start object. The object's
  // words are scaled to fit 16 bits: the end of the run is in hundreds of metres and the start
  // time in units of 3 s, so 9,600 means 28,800 s, or 08:00.
  posizione_treno_avanti = 50.0 * s;
  inizio_treno_avanti = 50 * s;
  fine_treno_avanti = o.parametri[1] * 100.0;
  velocita_treno_avanti = 0;
  velocita_ammessa_treno_avanti = 0;
  in_marcia_treno_avanti = 0;
  in_sosta_treno_avanti = 0;
  posizione_sosta_treno_avanti = 0;
  durata_sosta_treno_avanti = 0;
  svuota_liste();
  // Placed 10 m behind the head, this target counts as already passed, so its speed is the limit
  // of list 1 from the first metre until another target of that list is passed.
  obiettivi_treno_avanti_1[0] = {kmh(o.parametri[3]), posizione_treno_avanti - 10};
  valore_treno_avanti = o.valore;
  scansione_obiettivi_treno_avanti = s;
  // A value below 200 makes punto_occupato() start a new search from the rear of this train.
  punto_ricerca_treno_avanti = 0;
  if (a_distanza) {
    distanza_avvio_treno_avanti = o.parametri[2] * 100.0;
    classe_treno_avanti = o.parametri[4];
  } else {
    distanza_avvio_treno_avanti = 0;
    ora_avvio_treno_avanti = o.parametri[2] * 3.0;
    // One word carries two values: 1,203 gives class 3 and a cancelling distance of 1,200 m.
    classe_treno_avanti = Mod(o.parametri[4], 100);
    distanza_annullamento_treno_avanti = Int(o.parametri[4] / 100.0) * 100;
  }
}

// Gone: at the end of its run, or cancelled at its start time.
void togli_treno_avanti() {
  // Position 0 lets cerca_partenza() run again at the next call. Its scan section is not reset, so
  // a later start object on the line can create another train.
  posizione_treno_avanti = 0;
  velocita_treno_avanti = 0;
  velocita_ammessa_treno_avanti = 0;
  in_marcia_treno_avanti = 0;
  in_sosta_treno_avanti = 0;
  fine_treno_avanti = 0;
  distanza_avvio_treno_avanti = 0;
  ora_avvio_treno_avanti = nessuna_ora;
  distanza_annullamento_treno_avanti = 0;
  posizione_sosta_treno_avanti = 0;
  durata_sosta_treno_avanti = 0;
  svuota_liste();
}

void cerca_partenza() {
  int32_t& s = scansione_partenza_treno_avanti;
  // The scan reaches at most 50 km beyond the driven train, and no further than the last sections
  // of the line.
  const double limite = std::min<double>(numero_tratti_linea, (posizione_treno + 50000) / 50);
  if (!(s < limite)) return;
  const int32_t sezione_treno = static_cast<int32_t>(Int(posizione_treno / 50));
  // Sections already behind the driven train are skipped; the one it stands in is still examined.
  if (sezione_treno > s) s = sezione_treno;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(s, oggetto_treno_avanti_partenza, slot))
    crea_treno_avanti(s, oggetto_tratto(s, slot), true);
  else if (cerca_oggetto_tratto(s, oggetto_treno_avanti_orario, slot))
    crea_treno_avanti(s, oggetto_tratto(s, slot), false);
  // The section advances after a hit too, so the same object does not create its train again once
  // that train is gone.
  ++s;
}

void cerca_obiettivi() {
  int32_t& s = scansione_obiettivi_treno_avanti;
  // One section is handled per call, up to the end of the run. When the scan is over this returns
  // at once, so the lists are no longer thinned either.
  if (!(s < numero_tratti_linea && 50.0 * s <= fine_treno_avanti + 50)) return;
  bool resta = false;  // a list was full: the same section again next frame
  int32_t passo = 1;
  if (50.0 * s >= fine_treno_avanti) {
    // At the end of the run the target comes from the station or junction there. A step of 4
    // sections adds 200 m, which exceeds the 50 m margin of the first test and closes the scan.
    if (obiettivo_fine_treno_avanti() == 1)
      resta = true;
    else
      passo = 4;  // past the end of its run: the scan is over
  }
  if (tratto_contiene(s, oggetto_treno_avanti_obiettivo) && obiettivo_127_treno_avanti() == 1) resta = true;
  if (tratto_contiene(s, oggetto_bivio) && obiettivo_95_treno_avanti() == 1) resta = true;
  if (obiettivo_rallentamento_treno_avanti() == 1) resta = true;
  // Thinning runs even when a list was full, since that is what can free the entries the held
  // section is waiting for.
  sfoltisci_obiettivi_treno_avanti();
  if (!resta) s += passo;
}

void avvio() {
  if (in_marcia_treno_avanti != 0) return;
  const double P = posizione_treno;
  if (distanza_avvio_treno_avanti > 0) {
    // With the head at 12,000 m and a distance of 3,000 m, the start comes once the driven train
    // is beyond 9,000 m.
    if (posizione_treno_avanti - distanza_avvio_treno_avanti < P) in_marcia_treno_avanti = 1;
    return;
  }
  if (ora_avvio_treno_avanti >= nessuna_ora) return;
  if (differenza_secondi(CLng(ora_simulata), CLng(ora_avvio_treno_avanti)) <= 0) return;
  if (posizione_treno_avanti - distanza_annullamento_treno_avanti <= P) {
    // The driven train is already there: this train ahead never runs.
    posizione_treno_avanti = 0;
    // Clearing the time as well keeps it from being applied to a later train; with the position at
    // 0, the search for start objects resumes at the next call.
    ora_avvio_treno_avanti = nessuna_ora;
    posizione_sosta_treno_avanti = 0;
    durata_sosta_treno_avanti = 0;
    return;
  }
  in_marcia_treno_avanti = 1;
}

double velocita_ammessa_calcolata() {
  // The result is the lowest of all limits. In each list the passed target nearest the head gives
  // the limit in force, and each target ahead gives the speed from which braking at b still meets
  // it. An end of restriction therefore acts only once passed, when it replaces the earlier limit
  // of its own list; the other lists keep theirs.
  const double testa = posizione_treno_avanti;
  double v = fine_restrizione;
  for (int32_t n = 1; n <= 3; ++n) {
    const double b = n == 1 ? frenatura_lista_1_treno_avanti() : frenatura_treno_avanti();
    bool passato = false;
    double posizione_passato = 0, limite = 0;
    for (const auto& e : lista(n)) {
      if (e.posizione == 0) continue;
      if (e.posizione <= testa) {
        if (!passato || e.posizione > posizione_passato) {
          passato = true;
          posizione_passato = e.posizione;
          limite = e.velocita;
        }
      } else if (e.posizione - testa < portata_curve) {
        // From v² = v0² + 2·b·d: with b = 0.4 m/s², a 60 km/h target (16.67 m/s) 500 m ahead
        // allows √(277.8 + 400) ≈ 26 m/s, about 94 km/h.
        v = std::min(v, std::sqrt(e.velocita * e.velocita + 2 * b * (e.posizione - testa)));
      }
    }
    if (passato) v = std::min(v, limite);
  }
  const double sosta = posizione_sosta_treno_avanti;
  // A stop is a target of speed 0. Once the head has reached it the curve no longer applies, and
  // marcia() holds the train instead.
  if (sosta != 0 && sosta > testa && sosta - testa < portata_curve)
    v = std::min(v, std::sqrt(2 * frenatura_treno_avanti() * (sosta - testa)));
  return v;
}

void marcia() {
  if (in_marcia_treno_avanti != 1) return;
  const double dt = passo_tempo;
  velocita_ammessa_treno_avanti = velocita_ammessa_calcolata();

  // Tested before the movement, so the train halts in the first step that finds its head at or
  // past the stop. The stop position stays set during the dwell, which makes fissa_sosta() refuse
  // another stop until this one is over.
  if (posizione_sosta_treno_avanti != 0 && in_sosta_treno_avanti == 0 && posizione_treno_avanti >= posizione_sosta_treno_avanti) {
    velocita_treno_avanti = 0;
    in_sosta_treno_avanti = 1;
  }
  if (in_sosta_treno_avanti == 1) {
    durata_sosta_treno_avanti -= dt;
    if (durata_sosta_treno_avanti <= 0) {
      // Clearing the position releases the train, which moves again from the next call, and lets a
      // waiting stop object be accepted.
      posizione_sosta_treno_avanti = 0;
      durata_sosta_treno_avanti = 0;
      in_sosta_treno_avanti = 0;
    }
  } else {
    const double prima = velocita_treno_avanti;
    // The speed follows the limit by braking or accelerating for a whole step, so it swings
    // slightly around it instead of settling on it.
    if (velocita_treno_avanti >= velocita_ammessa_treno_avanti)
      velocita_treno_avanti = std::max(0.0, velocita_treno_avanti - frenatura_treno_avanti() * dt);
    else
      velocita_treno_avanti += accelerazione_treno_avanti() * dt;
    // The mean of the speeds before and after the step gives the exact distance for constant
    // acceleration.
    posizione_treno_avanti += dt * (prima + velocita_treno_avanti) / 2;
  }

  if (posizione_treno_avanti > fine_treno_avanti) togli_treno_avanti();
}

// The point the signals behind the train ahead protect: its rear, or the signal found behind it.
void punto_occupato() {
  if (posizione_treno_avanti == 0) {
    treno_avanti_segnale = 0;
    return;
  }
  const double testa = posizione_treno_avanti;
  double& r = punto_ricerca_treno_avanti;
  // The search restarts when it has fallen more than 250 m behind the driven train or come near
  // the line start. Until a signal is found, the occupied point is the rear: a head at 10,000 m
  // with a length of 100 m gives 9,900.
  if (r < posizione_treno - 250 || r < 200) {
    treno_avanti_segnale = CLng(testa - lunghezza_treno_avanti);
    r = testa - lunghezza_treno_avanti - 50;
  }
  // Only one step of 50 m is made per call. Between finds, treno_avanti_segnale keeps its last
  // value, so the signals do not flicker while the search goes on.
  r -= 50;
  int32_t slot = 0;
  const int32_t sezione_partenza = static_cast<int32_t>(Int((r + 40) / 50));
  if (cerca_oggetto_tratto(sezione_partenza, oggetto_segnale_partenza, slot)) {
    const int32_t k = oggetto_tratto(sezione_partenza, slot).parametri[1];
    if (stazione_valida(k)) {
      treno_avanti_segnale = stazione(k).fine;
      // After a find the next search starts again from the current rear, so the point moves
      // forward with the train.
      r = testa - lunghezza_treno_avanti;
      return;
    }
  }
  const int32_t sezione_linea = static_cast<int32_t>(Int((r + 80) / 50));
  if (!tratto_contiene(sezione_linea, oggetto_segnale_altro) && cerca_oggetto_tratto(sezione_linea, oggetto_segnale_linea, slot) &&
      tipo_segnale_governante(oggetto_tratto(sezione_linea, slot)) == 2) {
    treno_avanti_segnale = 50 * sezione_linea;
    r = testa - lunghezza_treno_avanti;
  }
}

// --- The signals behind it ------------------------------------------------------------------------

// One section of the walk from the occupied point back toward the signal being evaluated.
void cammina_sezione(int32_t j, int32_t& stato, int32_t& q) {
  const int32_t T = treno_avanti_segnale;
  int32_t slot = 0;
  // A line signal less than 25 m before the occupied point, or beyond it, starts the chain at stop
  // if its governing type is 2. The others only pass the chain on: a, b and c are local copies, so
  // the walk changes stato and q but no lamps.
  if (cerca_oggetto_tratto(j, oggetto_segnale_linea, slot) && !tratto_contiene(j, oggetto_segnale_altro)) {
    const tipo_oggetto& o = oggetto_tratto(j, slot);
    const int32_t x = 50 * j;
    if (T - 25 < x && tipo_segnale_governante(o) == 2) {
      stato = 1;
      q = x;
    } else {
      int32_t a = cifra_decine(o.parametri[1]), b = cifra_decine(o.parametri[2]), c = cifra_decine(o.parametri[3]);
      passo_catena_segnali(a, b, c, stato, q, x);
    }
  }
  if (cerca_oggetto_tratto(j, oggetto_segnale_partenza, slot)) {
    const int32_t k = oggetto_tratto(j, slot).parametri[1];
    if (!stazione_valida(k)) return;
    const tipo_stazione& st = stazione(k);
    // The walk reads a single track's signal for the station: element 1 when binario_laterale is
    // set, otherwise element 2.
    const auto& g = st.binari[st.binario_laterale != 0 ? 1 : 2];
    if (T - 25 < st.fine) {
      stato = 1;
      q = st.fine;
    } else {
      int32_t a = g[1], b = g[2], c = g[3];
      passo_catena_segnali(a, b, c, stato, q, st.fine);
    }
  }
}

// Keeps the other digits: 42 with digit 3 gives 42 − 40 + 30 = 32.
int32_t sostituisci_decine(int32_t parola, int32_t cifra) { return parola - 10 * cifra_decine(parola) + 10 * cifra; }

}  // namespace

// Used only for the curves of list 1; the other curves and the actual braking use the next
// function. For class 5 the three functions give 0.45, 0.4 and 0.27 m/s².
double frenatura_lista_1_treno_avanti() { return 0.03 * classe_treno_avanti + 0.3; }
double frenatura_treno_avanti() { return 0.06 * classe_treno_avanti + 0.1; }
double accelerazione_treno_avanti() { return 0.05 * classe_treno_avanti + 0.02; }

void treno_avanti() {
  if (treno_avanti_disattivato == 1) {
    // With no position, punto_occupato() sets the occupied point to 0, and the signal functions
    // then leave the aspects alone.
    posizione_treno_avanti = 0;
    treno_avanti_segnale = 0;
    punto_occupato();
    return;
  }
  if (posizione_treno_avanti == 0) cerca_partenza();
  // Tested again rather than with else, so a train just created gets its first targets in the same
  // call.
  if (posizione_treno_avanti != 0) {
    cerca_obiettivi();
    avvio();
    marcia();
  }
  // Last, because it needs the position after the movement, or the 0 left by a train that has just
  // gone.
  punto_occupato();
}

void passo_catena_segnali(int32_t& a, int32_t& b, int32_t& c, int32_t& stato, int32_t& q, int32_t x) {
  // q is the signal that last changed the chain and x the one now reached. Less than 50 m apart,
  // they count as the same place and nothing changes.
  const int32_t d = std::abs(q - x);
  if (d < 50) return;
  switch (stato) {
    case 1: {
      const bool verso_avviso = a > 2 && (((a == 4 || a == 5) && b < 2) || (a == 3 && b == 4) || (a == 3 && b < 2) ||
                                          (a == 5 && (b == 6 || b == 7)));
      if (verso_avviso) {
        // The distance decides how the signal before a stop is shown. With codes 4, 1, 0 and d =
        // 700, a cab-signal zone gives 3, 3, 0 and state 2, while elsewhere the result is 3, 1, 0
        // and state 3. From 1,200 m on, the state becomes 0 and the chain ends here.
        const int32_t limite = in_zona_rs(x) ? 800 : 500;
        if (d < limite) {
          a = 3;
          b = 3;
          c = std::min(c, 1);
          stato = 2;
        } else {
          a = 3;
          b = std::min(b, 1);
          c = std::min(c, 1);
          stato = d < 1200 ? 3 : 0;
        }
        q = x;
      }
      // Tested after the first pair, on the lamps as they stand now.
      const bool rosso_sopra = a == 2 && (((b == 4 || b == 5) && c < 2) || (b == 3 && c == 4) || (b == 3 && c < 2) ||
                                          (b == 5 && (c == 6 || c == 7)));
      // Acts only with a = 2, whereas the block above needs a > 2 and leaves a = 3, so at most one
      // of the two changes a given signal.
      if (rosso_sopra) {
        if (d < 601) {
          b = 3;
          if (c > 0) c = 3;
          stato = 2;
        } else {
          b = 3;
          c = std::min(c, 1);
          stato = 4;
        }
        q = x;
      }
      break;
    }
    case 2:
      // A signal with a = 2 and b = 0 matches neither branch, so state 2 waits for the next signal
      // farther back.
      if (a == 2 && b > 0) {
        b = 3;
        c = std::min(c, 1);
        stato = 4;
        q = x;
      } else if (a != 2) {
        a = 3;
        b = std::min(b, 1);
        c = std::min(c, 1);
        stato = 3;
        q = x;
      }
      break;
    case 3:
      // Signals with other codes leave state 3 unchanged, and d keeps growing from the same q.
      if (a == 2 && b == 4 && c < 2) {
        b = 5;
        c = std::min(c, 1);
        stato = 5;
        q = x;
      } else if (a == 4 && b < 2) {
        a = 5;
        b = std::min(b, 1);
        c = std::min(c, 1);
        stato = 6;
        q = x;
      }
      break;
    case 4:
      if (a == 2 && b == 5 && c == 7) {
        c = 6;
        stato = 7;
        q = x;
      } else if (a == 5 && b == 7) {
        b = 6;
        stato = 8;
        q = x;
      }
      break;
    default:
      break;  // 0, 5, 6, 7 and 8 change nothing
  }
}

void aspetto_segnale_treno_avanti(int32_t p, int32_t slot) {
  stop_treno_avanti = 0;
  const int32_t T = treno_avanti_segnale;
  const int32_t x = 50 * p;
  // Signals more than 4,500 m before the occupied point keep their aspect, which also bounds the
  // length of the walk below.
  if (T == 0 || x < T - 4500 || tratto_contiene(p, oggetto_segnale_altro)) return;
  const tipo_oggetto& o = oggetto_tratto(p, slot);
  const int16_t w1 = o.parametri[1], w2 = o.parametri[2], w3 = o.parametri[3];

  if (T - 25 < x && tipo_segnale_governante(o) == 2) {
    // Protecting the train ahead itself: stop.
    aspetto_segnale[0] = static_cast<int16_t>(Mod(w1, 10) + 20);
    aspetto_segnale[1] = static_cast<int16_t>(w2 < 10 ? w2 : Mod(w2, 10) + 10);
    aspetto_segnale[2] = static_cast<int16_t>(w3 < 10 ? w3 : Mod(w3, 10) + 10);
    stop_treno_avanti = -1;
    return;
  }

  int32_t stato = 0, q = 0;
  // Goes from the occupied point back toward this signal, because each state depends on the
  // signals nearer to the train ahead.
  for (int32_t j = CLng((T + 50) / 50.0); j >= p + 2; --j) cammina_sezione(j, stato, q);
  int32_t a = cifra_decine(w1), b = cifra_decine(w2), c = cifra_decine(w3);
  passo_catena_segnali(a, b, c, stato, q, x);
  // The digits start from the object's own words, not from the aspect in force, and replace its
  // tens even when the chain changed nothing. The units of aspetto_segnale stay, so the caller
  // must have filled it beforehand.
  aspetto_segnale[0] = static_cast<int16_t>(sostituisci_decine(aspetto_segnale[0], a));
  aspetto_segnale[1] = static_cast<int16_t>(sostituisci_decine(aspetto_segnale[1], b));
  aspetto_segnale[2] = static_cast<int16_t>(sostituisci_decine(aspetto_segnale[2], c));
  stato_catena_segnali = stato;
  posizione_catena_segnali = q;
  // State 1 after this signal's own step means that none of its rules matched, so the stop is
  // still pending on the chain.
  if (stato == 1) stop_treno_avanti = -1;
}

void aspetto_partenza_treno_avanti(int32_t k) {
  if (!stazione_valida(k)) return;
  const tipo_stazione& st = stazione(k);
  const int32_t T = treno_avanti_segnale;
  const int32_t F = st.fine;
  if (T == 0 || F < T - 4500) return;

  int32_t stato = 0, q = 0;
  if (T - 25 < F) {
    for (int32_t binario = 1; binario <= 2; ++binario) {
      // Lowers the lamp codes to at most 2, 1, 1 without raising any. Neither of the first two can
      // then exceed 2, so the loop further down skips both signals.
      luce_partenza(binario, 1) = static_cast<int16_t>(std::min<int32_t>(2, luce_partenza(binario, 1)));
      luce_partenza(binario, 2) = static_cast<int16_t>(std::min<int32_t>(1, luce_partenza(binario, 2)));
      luce_partenza(binario, 3) = static_cast<int16_t>(std::min<int32_t>(1, luce_partenza(binario, 3)));
    }
    segnale_partenza_assegnato = 0;
    stato = 1;
    q = F;
  } else {
    for (int32_t j = CLng((T + 50) / 50.0); j >= CLng(F / 50.0) + 2; --j) cammina_sezione(j, stato, q);
  }

  // Both signals take their step from the chain as the walk left it.
  const int32_t stato_cammino = stato, q_cammino = q;
  // Each track starts from the same saved state, so one signal does not count as a step for the
  // other. Track 1 comes last, and its result, if it took a step, is the one stored in the
  // globals.
  for (int32_t binario : {2, 1}) {
    if (!(luce_partenza(binario, 1) > 2 || luce_partenza(binario, 2) > 2)) continue;
    const auto& g = st.binari[static_cast<size_t>(binario)];
    int32_t a = g[1], b = g[2], c = g[3];
    int32_t s = stato_cammino, qq = q_cammino;
    passo_catena_segnali(a, b, c, s, qq, F);
    luce_partenza(binario, 1) = static_cast<int16_t>(a);
    luce_partenza(binario, 2) = static_cast<int16_t>(b);
    luce_partenza(binario, 3) = static_cast<int16_t>(c);
    stato = s;
    q = qq;
  }
  stato_catena_segnali = stato;
  posizione_catena_segnali = q;
}

// --- Target builders -------------------------------------------------------------------------------

int32_t obiettivo_fine_treno_avanti() {
  const int32_t s = scansione_obiettivi_treno_avanti;
  const int32_t k = stazione_presso(50.0 * s);
  if (k != 0) {
    const tipo_stazione& st = stazione(k);
    if (st.binario_laterale != 0 && st.codice_scambi != 0) {
      const double v = kmh(st.codice_scambi == 2 || st.codice_scambi == 4 ? 60 : 30);
      // The speed must hold from the signal before the station, sought up to 2,500 m back, and not
      // from the turnouts themselves.
      if (!aggiungi(obiettivi_treno_avanti_2, v, 50.0 * sezione_segnale_dietro(s, 50, false))) return 1;
    }
    return 0;
  }
  // The junction at the end of the run, the nearer side first.
  for (int32_t d = 0; d <= 10; ++d) {
    for (int32_t j : {s + d, s - d}) {
      if (d == 0 && j != s) continue;
      int32_t slot = 0;
      if (!cerca_oggetto_tratto(j, oggetto_bivio, slot)) continue;
      const tipo_oggetto& o = oggetto_tratto(j, slot);
      // A junction with word 4 set is ignored and the search goes on. The first one without it
      // ends the search, even if its word 3 means that no target is needed.
      if (o.parametri[4] != 0) continue;
      if (o.parametri[3] == 0 &&
          !aggiungi(obiettivi_treno_avanti_2, velocita_per_codice(o.valore), 50.0 * sezione_segnale_dietro(j, 20, true)))
        return 1;
      return 0;
    }
  }
  return 0;
}

int32_t obiettivo_127_treno_avanti() {
  const int32_t s = scansione_obiettivi_treno_avanti;
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(s, oggetto_treno_avanti_obiettivo, slot)) return 0;
  const tipo_oggetto& o = oggetto_tratto(s, slot);
  const int16_t w1 = o.parametri[1], w2 = o.parametri[2], w3 = o.parametri[3];
  const double x = 50.0 * s;

  // valore selects the kind of target: 2 is a speed in km/h from this point, 1 a stop here, 0 a
  // station with an optional stop and restriction. Returning 1 asks for the section to be tried
  // again.
  if (o.valore == 2) {
    if (w1 > 0 && !aggiungi(obiettivi_treno_avanti_1, kmh(w1), x)) return 1;
    return 0;
  }
  if (o.valore == 1) {
    if ((w1 > 0 || w2 > 0) && !fissa_sosta(x, w1, w2)) return 1;
    return 0;
  }
  if (o.valore != 0) return 0;

  const int32_t k = stazione_presso(x);
  if (k == 0) return 0;
  const bool con_sosta = w1 > 0 || w2 > 0;
  // Checked before the lists are touched: if the stop were refused only at the end, the retry
  // would add the restriction a second time.
  if (con_sosta && posizione_sosta_treno_avanti != 0) return 1;
  if (w3 > 0) {
    // The restriction and its end go in together.
    if (posti_liberi(obiettivi_treno_avanti_2) < 2) return 1;
    aggiungi(obiettivi_treno_avanti_2, velocita_per_codice(w3 == 1 ? 0 : (w3 == 2 ? 1 : 2)),
             50.0 * sezione_segnale_dietro(s, 50, false));
    // The restriction ends at a point that depends on the class: with the station's end at 12,000
    // m and class 5, it is 12,000 − 50 + 372 = 12,322 m.
    aggiungi(obiettivi_treno_avanti_2, fine_restrizione, stazione(k).fine - 10.0 * classe_treno_avanti + 372);
  }
  // No stop is made within 500 m of where the train started, nor 500 m or more past the end of its
  // run.
  if (x - inizio_treno_avanti > 500 && x - fine_treno_avanti < 500 && con_sosta && !fissa_sosta(x + 100, w1, w2)) return 1;
  return 0;
}

int32_t obiettivo_95_treno_avanti() {
  const int32_t s = scansione_obiettivi_treno_avanti;
  int32_t slot = 0;
  if (!cerca_oggetto_tratto(s, oggetto_bivio, slot)) return 0;
  const tipo_oggetto& o = oggetto_tratto(s, slot);
  if (o.parametri[4] != 0 || o.parametri[3] == 1) return 0;
  // Both entries are secured first, since a restriction stored without its end would stay in
  // force.
  if (posti_liberi(obiettivi_treno_avanti_2) < 2) return 1;
  aggiungi(obiettivi_treno_avanti_2, velocita_per_codice(o.valore), 50.0 * sezione_segnale_dietro(s, 20, true) - 50);
  // For a junction at 12,000 m and class 5, the limit is lifted at 12,000 − 50 + 200 = 12,150 m.
  aggiungi(obiettivi_treno_avanti_2, fine_restrizione, 50.0 * s - 10.0 * classe_treno_avanti + 200);
  return 0;
}

int32_t obiettivo_rallentamento_treno_avanti() {
  const int32_t s = scansione_obiettivi_treno_avanti;
  int32_t inizio = 0, fine = 0;
  const bool con_inizio = cerca_oggetto_tratto(s, oggetto_inizio_rallentamento, inizio);
  const bool con_fine = cerca_oggetto_tratto(s, oggetto_fine_rallentamento, fine);
  if (!con_inizio && !con_fine) return 0;
  // Start and end may share a section, so the room needed is 0 to 2 entries, and either all of
  // them go in or none does.
  if (posti_liberi(obiettivi_treno_avanti_3) < (con_inizio ? 1 : 0) + (con_fine ? 1 : 0)) return 1;
  if (con_inizio) aggiungi(obiettivi_treno_avanti_3, kmh(oggetto_tratto(s, inizio).parametri[1]), 50.0 * s - 50);
  if (con_fine) {
    const tipo_oggetto& o = oggetto_tratto(s, fine);
    // At 12,000 m with class 5, the end lies at 12,102 m when either flag is set and at 11,952 m
    // otherwise.
    const double x = (o.parametri[3] != 0 || valore_treno_avanti != 0) ? 50.0 * s - 10.0 * classe_treno_avanti + 152 : 50.0 * s - 48;
    aggiungi(obiettivi_treno_avanti_3, fine_restrizione, x);
  }
  return 0;
}

void sfoltisci_obiettivi_treno_avanti() {
  // One list is thinned per call, in turn 1, 2, 3, so each is reached every third call.
  int32_t& n = lista_sfoltimento_treno_avanti;
  if (n < 1 || n > 3) n = 1;
  lista_obiettivi& l = lista(n);
  double& marca = marche_sfoltimento_treno_avanti[static_cast<size_t>(n)];
  // The mark is the farthest target already passed: whatever lies behind it is superseded.
  const double testa = posizione_treno_avanti;
  // With targets at 10,000 and 10,400 m and the head at 10,500 m, the mark becomes 10,400 and the
  // first entry is freed. The one at the mark must stay, as it holds the limit in force; the 0.1 m
  // margin protects it in the comparison.
  double m = std::min(marca, testa);
  for (const auto& e : l)
    if (e.posizione != 0 && e.posizione <= testa) m = std::max(m, e.posizione);
  for (auto& e : l)
    if (e.posizione != 0 && e.posizione < m - 0.1) e = {};
  marca = m;
  n = n % 3 + 1;
}

}  // namespace vardomix
