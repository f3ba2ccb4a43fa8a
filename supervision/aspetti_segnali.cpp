/*
 * Works out from the clock, the train's position and the scenario data what the line, departure
 * and dwarf signals show, and whether the train may leave a station. A timed signal starts from a
 * stop aspect on each call and opens to its programmed lamps once its delay has run; a sudden
 * closure or the train ahead can then change that. The departure, station dwarf and brake test
 * routines share stazione_corrente, and they all write tempo_sosta and partenza_libera, so the
 * last one called decides. Opening a departure signal also depends on a Form2 timer having run
 * out.
 */
#include "supervision/aspetti_segnali.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/esiti_corsa.h"
#include "supervision/fermate.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "supervision/treno_avanti.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// A delay has passed when the stamp plus the delay lies strictly before the clock; a stamp of
// 1,000,000 (none) never passes.
bool trascorso(double stamp, double ritardo) { return stamp + ritardo < ora_simulata; }

// Turns a small delay code into seconds that grow faster than the code: 4 gives 8 s, 25 gives 125
// s and 100 gives 1000 s.
double potenza_15(double x) { return std::pow(x, 1.5); }

// Station 0 and the number numero_stazioni_scenario itself are refused; callers leave without
// touching any signal.
bool stazione_valida(int32_t s) { return s >= 1 && s < numero_stazioni_scenario; }

tipo_stazione& stazione(int32_t s) { return scenario.stazioni[static_cast<size_t>(s)]; }

// The track whose departure signal governs the train: track 1 on a side track, else track 2.
int32_t binario_proprio(const tipo_stazione& st) { return st.binario_laterale != 0 ? 1 : 2; }

// Puts the current station back on every exit of the departure step.
class StazioneTemporanea {
 public:
  // The initializer saves the old station before the body overwrites it.
  explicit StazioneTemporanea(int32_t s) : salvata_(stazione_corrente) { stazione_corrente = s; }
  ~StazioneTemporanea() { stazione_corrente = salvata_; }
  StazioneTemporanea(const StazioneTemporanea&) = delete;
  StazioneTemporanea& operator=(const StazioneTemporanea&) = delete;

 private:
  int32_t salvata_;
};

// Stop over the given lamp words: the governing signal red over dark lamps, the second signal
// keeps its programmed lamps.
void aspetto_arresto(int16_t w1, int16_t w2, int16_t w3) {
  // The tens digit carries the aspect and the units digit is kept: 43, 45, 6 become 23, 15, 6. The
  // fourth element is 0 here and 1 when the programmed lamps are shown.
  aspetto_segnale[0] = static_cast<int16_t>(Mod(w1, 10) + 20);
  aspetto_segnale[1] = static_cast<int16_t>(w2 < 10 ? w2 : Mod(w2, 10) + 10);
  aspetto_segnale[2] = static_cast<int16_t>(w3 < 10 ? w3 : Mod(w3, 10) + 10);
  aspetto_segnale[3] = 0;
}

bool mostra_arresto_linea() { return cifra_decine(aspetto_segnale[0]) == 2 && cifra_decine(aspetto_segnale[1]) < 2; }

// Whether the train's own departure signal shows stop, for the sudden closure.
bool partenza_propria_ad_arresto(const tipo_stazione& st) {
  // On a side track lamps 2 and 3 decide; on track 2 it is lamps 1 and 2.
  if (st.binario_laterale != 0) return luce_partenza(1, 2) < 2 && luce_partenza(1, 3) < 2;
  return luce_partenza(2, 1) == 2 && luce_partenza(2, 2) < 2;
}

}  // namespace

// --- Line signals ------------------------------------------------------------------------------

void mt_aspetto_segnale_linea(int32_t sezione, int32_t slot) {
  const tipo_oggetto& o = oggetto_tratto(sezione, slot);
  const int16_t w1 = o.parametri[1], w2 = o.parametri[2], w3 = o.parametri[3], w4 = o.parametri[4];
  const int32_t b = o.valore;

  // The stop aspect is set first, and replaced below only if the delay has run. A value of 104
  // opens 8 s after the sighting stamp or 60 s after the approach stamp, whichever comes first;
  // 209 opens 27 s after the approach or 147 s after the sighting.
  aspetto_arresto(w1, w2, w3);
  bool programmato = false;
  if (b <= 99) {
    programmato = true;
  } else if (b <= 200) {
    programmato = trascorso(ora_avvistamento_segnale, potenza_15(b - 100)) || trascorso(ora_avvicinamento_segnale, 60);
  } else {
    const double ritardo = potenza_15(b - 200);
    programmato = trascorso(ora_avvicinamento_segnale, ritardo) || trascorso(ora_avvistamento_segnale, ritardo + 120);
  }
  if (programmato) aspetto_segnale = {w1, w2, w3, 1};

  // Sudden closure of a governing signal of kind 2 less than 700 m ahead.
  bool chiuso_per_chiusura = false;
  // Units digits 6, 7 and 8 of the fourth parameter give kind 2: for 27, 7 / 3 is cut to 2.
  const int32_t tipo_governante = static_cast<int32_t>(Int(Mod(w4, 10) / 3.0));
  if (50.0 * sezione - 700 < posizione_treno && tipo_governante == 2) {
    // The closure acts only in state 0. State 1 records that the signal already showed stop by
    // itself while the closure time was running, state 2 that it has opened since; in neither is
    // it closed suddenly.
    if (stato_chiusura_segnale == 0 && tempo_alla_chiusura_segnale > 0 && mostra_arresto_linea())
      stato_chiusura_segnale = 1;
    if (stato_chiusura_segnale == 1 && !mostra_arresto_linea()) stato_chiusura_segnale = 2;
    if (tempo_alla_chiusura_segnale > 0 && stato_chiusura_segnale == 0) {
      aspetto_arresto(w1, w2, w3);
      chiuso_per_chiusura = true;
    }
  }

  // The train ahead may lower the aspect; a timed or closed signal keeps what it shows.
  const auto prima = aspetto_segnale;
  aspetto_segnale_treno_avanti(sezione, slot);
  // Only the lamps are put back; anything else the call above has set stays.
  if (b >= 100 || chiuso_per_chiusura) aspetto_segnale = prima;

  // The 30 km/h rule arms on the approach to the signal.
  const int32_t p = 50 * sezione - 45;
  if (p - 100 < posizione_treno && posizione_treno < p) {
    stato_segnale_gg = 1;
    posizione_segnale_gg = p;
    const int32_t marca = cifra_decine(w4);
    if (marca == 1 || marca == 2) tipo_segnale_gg = 2;
    if (segnale_via_libera_per_transito(cifra_decine(aspetto_segnale[0]), cifra_decine(aspetto_segnale[1]),
                                        cifra_decine(aspetto_segnale[2])))
      tipo_segnale_gg = 0;
  }
}

// Takes the tens digits of the three lamps. Besides the clear aspects, 2-3-4 and 3-4 let the train
// pass, and so does a signal with all three lamps dark.
bool segnale_via_libera_per_transito(int32_t a, int32_t b, int32_t c) {
  if (a >= 4) return true;
  if (a == 2 && b >= 4) return true;
  if (a == 2 ? (b == 3 && c == 4) : (a == 3 && b == 4)) return true;
  return a + b + c == 0;
}

// Writes the speed to appoggio_intero_6 and, for the first case only, 1 to appoggio_intero_7.
// Without a match both keep their old values, so the caller must preset them. 5-7 and 2-5-7 both
// give 100.
void velocita_segnale(int32_t a, int32_t b, int32_t c) {
  // Tested in this order, each later match overwriting the earlier one.
  if ((a == 3 && b < 3) || (a == 2 && b == 3 && c < 3)) {
    appoggio_intero_6 = 30;
    appoggio_intero_7 = 1;
  }
  if ((a == 3 && b == 4) || (a == 2 && b == 3 && c == 4)) appoggio_intero_6 = 30;
  if ((a == 5 && b == 6) || (a == 2 && b == 5 && c == 6)) appoggio_intero_6 = 60;
  if ((a == 5 && b == 7) || (a == 2 && b == 5 && c == 7)) appoggio_intero_6 = 100;
}

// --- Departure signals -------------------------------------------------------------------------

int16_t& luce_partenza(int32_t binario, int32_t luce) {
  // Wrong track or lamp numbers get this spare value. It is set to 0 on each such call, so reads
  // give a dark lamp and writes are lost.
  static int16_t fuori = 0;
  if (binario < 1 || binario > 5 || luce < 1 || luce > 4) return fuori = 0;
  // Four lamps per track in one row: track 2, lamp 1 is element 4, and track 5, lamp 4 is element
  // 19.
  return aspetti_segnali_partenza[static_cast<size_t>(4 * (binario - 1) + luce - 1)];
}

void mt_chiude_segnale_partenza() {
  if (!stazione_valida(stazione_corrente)) return;
  const tipo_stazione& st = stazione(stazione_corrente);
  for (int32_t k = 1; k <= 5; ++k) {
    const auto& gruppo = st.binari[static_cast<size_t>(k)];
    // Lamps are capped, not set, so one programmed as 0 stays dark: 4, 3, 0 becomes 2, 1, 0. Lamp
    // 4 is left alone.
    luce_partenza(k, 1) = static_cast<int16_t>(minimo(2, gruppo[1]));
    luce_partenza(k, 2) = static_cast<int16_t>(minimo(1, gruppo[2]));
    luce_partenza(k, 3) = static_cast<int16_t>(minimo(1, gruppo[3]));
  }
  segnale_partenza_assegnato = 0;
}

void mt_assegna_segnale_partenza() {
  if (!stazione_valida(stazione_corrente)) return;
  const tipo_stazione& st = stazione(stazione_corrente);
  // The first call only arms the timer. The lamps are copied once ritardo_marmotta_scaduto is
  // non-zero, so callers must keep calling until then.
  if (ritardo_marmotta_scaduto == 0 && !Form2.Timer_ritardo_marmotta_segnale.Enabled())
    Form2.Timer_ritardo_marmotta_segnale.Enabled(true);
  if (ritardo_marmotta_scaduto == 0) return;
  for (int32_t k = 1; k <= 5; ++k)
    for (int32_t i = 1; i <= 4; ++i) luce_partenza(k, i) = st.binari[static_cast<size_t>(k)][static_cast<size_t>(i)];
  segnale_partenza_assegnato = 1;
  // With mode 1 the dwarf signals open together with the departure signal; values of 0 or 1 are
  // not copied and leave the dwarf as it was.
  if (st.marmotta == 1) {
    for (size_t k = 1; k <= 5; ++k)
      if (st.binari[k][6] > 1) aspetti_marmotte_stazione[k] = st.binari[k][6];
  }
}

// Returns the lowest track whose lamp 1 or 2 is above 2, or 0 when no track is open.
int32_t mt_test_segnale_partenza() {
  for (int32_t k = 1; k <= 5; ++k)
    if (luce_partenza(k, 1) > 2 || luce_partenza(k, 2) > 2) return k;
  return 0;
}

void mt_aspetto_segnale_partenza() {
  stop_treno_avanti = 0;
  // While tolleranza_partenza is positive the whole step works on station 1, whatever the current
  // station is.
  StazioneTemporanea guardia(tolleranza_partenza > 0 ? 1 : stazione_corrente);
  const int32_t s = stazione_corrente;
  if (!stazione_valida(s)) return;
  const tipo_stazione& st = stazione(s);
  const int32_t Q = posizione_treno_intera;
  // Chooses the opening rule: 0 at once, 1 at a full minute, 2 to 99 after the scheduled time and
  // a standing time, 100 to 200 after the entry stamp, above 200 after the centre stamp. So 9 asks
  // for 27 s at the stop, and 116 for 64 s after entry; 204 opens 8 s after the centre or about
  // 1061 s after entry.
  const int32_t c = st.tempo_partenza;
  bool trattenuto = false;

  if (Q < st.fine + 25 || tolleranza_partenza > 0) {
    // The signal is closed on each call and opened again below if its rule still holds, so a
    // condition that ends closes it by itself. From 25 m past the station's end the lamps are
    // normally left as they are.
    mt_chiude_segnale_partenza();

    // Entering the station: a new stop begins.
    if (st.inizio - 50 < Q && Q < st.inizio + 49) {
      fermata_effettuata = 0;
      partenza_libera = 1;
      salita_completata = 1;
      if (c != 0 && st.chiusura_esclusa == 0) ritardo_marmotta_scaduto = 0;
      // These codes open only after a stop, so departure starts out blocked; a repositioned train
      // is let go by the next line.
      if (c >= 2 && c <= 99) partenza_libera = 0;
      if (treno_riposizionato == 1) partenza_libera = 1;
      treno_riposizionato = 0;
      tempo_sosta = 0;
      tempo_salita = 0;
      // The "no stamp" value: rules that count from the stop cannot pass until a real time is
      // written here.
      ora_fermata = 1000000;
      porte_aperte = 0;
      mostra_informazioni_fermata = 1;
    }

    // The train ahead still occupies the station.
    if (treno_avanti_segnale > 0 && treno_avanti_segnale - 25 < st.fine) {
      // Leaving here keeps the signal closed, as nothing below gets to open it, and the 15 s are
      // renewed on each call while the train ahead is there.
      tempo_sosta = 15;
      for (size_t k = 1; k <= 5; ++k) aspetti_marmotte_stazione[k] = minimo(1, st.binari[k][6]);
      stop_treno_avanti = -1;
      return;
    }

    // Dwarf values are capped at 1 first, so they open again only through the assignment below or
    // the dwarf routine.
    if (st.marmotta != 0)
      for (size_t k = 1; k <= 5; ++k) aspetti_marmotte_stazione[k] = minimo(1, st.binari[k][6]);

    // Seconds still to run until the scheduled time; 0 once the clock has reached it.
    int32_t r = 0;
    if (c >= 1 && c <= 99) r = differenza_secondi(st.orario, static_cast<int32_t>(Int(ora_simulata)));

    if (c == 0) {
      mt_assegna_segnale_partenza();
    } else if (c == 1) {
      // Clears at the first full minute on or after the scheduled time.
      trattenuto = !(r == 0 && ((secondi >= 0 && secondi <= 3) || assegnazione_partenza_eseguita == 1));
      if (!trattenuto) {
        // Keeps the signal open after the four-second window has passed. With a scheduled time of
        // 10:15:20, the window at 10:16:00 is the first that counts.
        assegnazione_partenza_eseguita = 1;
        mt_assegna_segnale_partenza();
      }
    } else if (c <= 99) {
      trattenuto = !(r == 0 && trascorso(ora_fermata, potenza_15(c)));
      if (!trattenuto) mt_assegna_segnale_partenza();
    } else if (c <= 200) {
      if (trascorso(ora_ingresso_stazione, potenza_15(c - 100))) {
        mt_assegna_segnale_partenza();
        // A train that has not stopped may run through as soon as the delay has passed.
        if (fermata_effettuata == 0) partenza_libera = 1;
      }
    } else {
      if (trascorso(ora_centro_stazione, potenza_15(c - 200)) || trascorso(ora_ingresso_stazione, potenza_15(c - 100))) {
        mt_assegna_segnale_partenza();
        if (fermata_effettuata == 0) partenza_libera = 1;
      }
    }
    // The 0.1 makes the time positive even when the calculation gives 0, so it is not worked out
    // anew on each call.
    if (partenza_libera == 0 && tempo_sosta <= 0) tempo_sosta = 0.1 + calcola_tempo_sosta();

    if (st.chiusura_esclusa == 1 || treno_riposizionato == 1) mt_assegna_segnale_partenza();
  }

  // Sudden closure of the departure signal once the train is inside the station.
  if (Q > st.inizio && chiusura_segnale_attivata == 1) {
    const bool arresto = partenza_propria_ad_arresto(st);
    // Same three states as for line signals. This block comes after the opening rules, so in state
    // 0 the closure wins over them.
    if (stato_chiusura_segnale == 0 && tempo_alla_chiusura_segnale > 0 && superato_prima_chiusura == 0 && arresto)
      stato_chiusura_segnale = 1;
    if (stato_chiusura_segnale == 1 && !arresto) stato_chiusura_segnale = 2;
    if (tempo_alla_chiusura_segnale > 0 && stato_chiusura_segnale == 0) mt_chiude_segnale_partenza();
  }

  // No departure signal open: the train is held.
  if (!(superamento_dopo_chiusura != 0 || consenso_supero_segnale_chiuso != 0 || autorizzazione_ricevuta != 0 ||
        st.caratteristica_3 != 0)) {
    // Unless one of the four exemptions holds, at least 2 s of standing time are set again on each
    // call while no track is open.
    if (mt_test_segnale_partenza() == 0) {
      tempo_sosta = massimo(2.0, calcola_tempo_sosta());
      partenza_libera = 0;
    }
  }

  sosta_senza_ritardo = 1;
  if (trattenuto) {
    // Comes after the check above, so a train held by the timetable gets at least 3 s and not 2.
    tempo_sosta = massimo(3.0, calcola_tempo_sosta());
    partenza_libera = 0;
    sosta_senza_ritardo = 0;
  }
  // Placed after both holds so that it overrides them for a repositioned train.
  if (treno_riposizionato == 1) partenza_libera = 1;

  const int32_t propria = binario_proprio(st);
  if (luce_partenza(propria, 1) > 2 || luce_partenza(propria, 2) > 2) aspetto_partenza_treno_avanti(s);

  // The 30 km/h rule arms on the approach to the station's departure signal.
  const int32_t p = st.fine - 58;
  // With the station's end at 3000 m, p is 2942 m and the rule is armed between 2842 and 2942 m.
  // Lamp 4 of the train's own track arms it; a clear aspect, or caratteristica_3 on track 2,
  // cancels it.
  if (p - 100 < posizione_treno && posizione_treno < p) {
    stato_segnale_gg = 1;
    posizione_segnale_gg = p;
    if (luce_partenza(propria, 4) == 1 || luce_partenza(propria, 4) == 2) tipo_segnale_gg = 2;
    if (segnale_via_libera_per_transito(luce_partenza(propria, 1), luce_partenza(propria, 2), luce_partenza(propria, 3)))
      tipo_segnale_gg = 0;
    if (st.caratteristica_3 != 0 && st.binario_laterale == 0) tipo_segnale_gg = 0;
  }
}

// --- Dwarf signals -------------------------------------------------------------------------------

void mt_aspetto_marmotta_stazione() {
  if (!stazione_valida(stazione_corrente)) return;
  const tipo_stazione& st = stazione(stazione_corrente);
  // 0 opens at once, 125 opens 125 s after the entry stamp, and 204 8 s after the centre stamp or
  // about 1061 s after entry. Mode 1 is not opened here but together with the departure signal.
  const int32_t k = st.marmotta;
  bool aperta = false;
  if (k == 0) {
    aperta = true;
  } else if (k >= 101 && k <= 200) {
    aperta = trascorso(ora_ingresso_stazione, potenza_15(k - 100));
  } else if (k >= 201) {
    aperta = trascorso(ora_centro_stazione, potenza_15(k - 200)) || trascorso(ora_ingresso_stazione, potenza_15(k - 100));
  }
  if (aperta)
    for (size_t i = 1; i <= 5; ++i) aspetti_marmotte_stazione[i] = st.binari[i][6];

  const int32_t Q = posizione_treno_intera;
  // The hold applies only with more than 40 m left to the station's end; nearer than that this
  // routine no longer blocks departure.
  if (k > 100 && !aperta && st.fine - Q > 40) {
    tempo_sosta = calcola_tempo_sosta();
    partenza_libera = 0;
    sosta_senza_ritardo = 0;
  }

  if (marmotte_attive == 1 && st.fine - 35 < Q && Q < st.fine + 5) {
    // Only a value of exactly 1 on the train's own track ends the run; a dark dwarf (0) does not.
    if ((st.binario_laterale == 1 && aspetti_marmotte_stazione[1] == 1) ||
        (st.binario_laterale == 0 && aspetti_marmotte_stazione[2] == 1))
      termina_corsa_testo(76);
  }
}

void mt_aspetto_marmotta_linea(int32_t sezione, int32_t slot) {
  const tipo_oggetto& o = oggetto_tratto(sezione, slot);
  const int32_t w1 = o.parametri[1], w2 = o.parametri[2], b = o.valore;
  if (b != 0) {
    aspetto_marmotta_linea_1 = minimo(1, w1);
    aspetto_marmotta_linea_2 = minimo(1, w2);
  }
  bool aperta = false;
  if (b == 0) {
    aperta = true;
  } else if (b <= 99) {
    // Here the value is a distance in metres: with 30 and section 40 the dwarf opens beyond 1970
    // m. The flag then keeps it open.
    if (b + posizione_treno > 50.0 * sezione || marmotta_linea_aperta == 1) {
      aperta = true;
      marmotta_linea_aperta = 1;
    }
  } else if (b >= 101) {
    aperta = trascorso(ora_avvicinamento_marmotta, potenza_15(b - 100));
  }
  if (aperta) {
    aspetto_marmotta_linea_1 = w1;
    aspetto_marmotta_linea_2 = w2;
  }

  if (posizione_treno - 5 > 50.0 * sezione) {
    // 5 m past the dwarf the flag is cleared so that the next one starts closed. The lamp set
    // above is then checked: if it still shows 1, the run ends.
    marmotta_linea_aperta = 0;
    if (marmotte_attive == 1 && aspetto_marmotta_linea_1 == 1) termina_corsa_testo(76);
  }
}

// --- Brake test ----------------------------------------------------------------------------------

void mt_prova_freno() {
  // Renewed on each call, so the train stays held through the whole test.
  if (stato_prova_freno > 0) {
    partenza_libera = 0;
    tempo_sosta = 2;
  }
  // Each change of state clears the timer, so the steps do not inherit each other's seconds.
  auto cambia = [](int32_t stato) {
    stato_prova_freno = stato;
    timer_prova_freno = 0;
  };
  switch (stato_prova_freno) {
    case 1:  // waiting
      timer_prova_freno += passo_tempo;
      if (timer_prova_freno > attesa_prova_freno) cambia(2);
      break;
    case 2:  // brakes released, pipe charged
      if (pressione_condotta > 4.95 && forza_frenante < 3000) cambia(3);
      break;
    case 3:  // brake applied
      // The time under 4.3 is added up, not required in one stretch: a rise in pressure stops the
      // count but does not reset it. The release step counts its 5 s in the same way.
      if (pressione_condotta < 4.3) timer_prova_freno += passo_tempo;
      if (timer_prova_freno > 10) cambia(4);
      break;
    case 4:  // brake released again
      if (forza_frenante < 5000) timer_prova_freno += passo_tempo;
      if (timer_prova_freno > 5) {
        cambia(0);
        prova_freno_eseguita = 1;
        // Replaces the 2 s set at the top of this call with the station's own standing time.
        tempo_sosta = 0.1 + calcola_tempo_sosta();
      }
      break;
    default:
      timer_prova_freno = 0;
      break;
  }
  // Once the train moves beyond the station's end the result is forgotten, so the next station can
  // ask for a test of its own.
  if (std::fabs(velocita_treno) > 0.01 && stazione_valida(stazione_corrente) &&
      posizione_treno > stazione(stazione_corrente).fine) {
    prova_freno_eseguita = 0;
    attesa_prova_freno = 0;
  }
}

}  // namespace vardomix
