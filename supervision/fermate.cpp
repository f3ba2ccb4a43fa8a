/*
 * Handles what happens when the train stops, stands, departs or is placed anew. A request to stop
 * only starts a timer; its handler checks that the train really stands, measures the distance to
 * the stopping point, scores the stop, starts the dwell and records the arrival at the last
 * station. The flags it leaves, such as fermata_effettuata and partenza_libera, are what the
 * departure check later uses to decide whether the train left too early. The same handler also
 * moves the sudden closing of a signal forward.
 */
#include "supervision/fermate.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/finestra_principale.h"
#include "frame/form2.h"
#include "frame/ganci_finestra.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/codici_oggetti.h"
#include "supervision/esiti_corsa.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

namespace {

// Means that no stopping point applies. It must stay well above the 10000 and 100000 limits the
// stop step compares with.
constexpr int32_t nessuna_distanza = 1000000;

bool stazione_valida(int32_t s) { return s >= 1 && s < numero_stazioni_scenario; }

// No range check: pass an index that stazione_valida accepts, or a record known to exist, such as
// 0 for the open line.
const tipo_stazione& stazione(int32_t s) { return scenario.stazioni[static_cast<size_t>(s)]; }

bool servizio_passeggeri() { return servizio_viaggiatori == 2; }

// The last station of the scenario: the one whose following record starts at 0.
bool ultima_stazione(int32_t s) {
  if (!stazione_valida(s)) return false;
  // The size test comes first, so the following record is read only when it exists.
  return s + 1 >= numero_stazioni_scenario || stazione(s + 1).inizio == 0;
}

// Extra metres beyond `centro` at which a long train stops, by the hauled vehicles.
int32_t allungamento_treno_lungo(int32_t rotabili) {
  if (rotabili <= 9) return 120;
  if (rotabili <= 12) return 157;
  if (rotabili <= 15) return 195;
  return 232;
}

}  // namespace

void mt_fermata_treno() { Form2.Timer_mt_fermata_treno.Enabled(true); }

void Timer_movimento_treno_Timer() {
  // The timer stays enabled during a pause, so the expiry is taken up at a later tick.
  if (pausa_attiva == -1) return;
  Form2.Timer_movimento_treno.Enabled(false);
  ritardo_movimento_scaduto = 1;
}

void mt_calcola_d_punto_fermata_stazione() {
  // Set before the tests, so each early return leaves no stale distance behind.
  distanza_punto_fermata = nessuna_distanza;
  const int32_t s = stazione_corrente;
  const int32_t Q = posizione_treno_intera;
  if (!(std::fabs(velocita_treno) < 20 && stazione_valida(s))) return;
  const tipo_stazione& st = stazione(s);
  // From 51 m past the start of the station to 19 m past its end.
  if (!(Q - st.inizio >= 51 && Q - st.fine <= 19)) return;

  int32_t d;
  const bool treno_lungo = st.opzione_2 == 1 && (st.binario_laterale != 0 || st.codice_scambi == 3 || st.codice_scambi == 4);
  if (treno_lungo) {
    // Positive means still to run, negative means overrun. With centro 1000, Q 1080 and 10
    // vehicles: 1000 - 1080 + 157 = 77 m.
    d = st.centro - Q + allungamento_treno_lungo(numero_rotabili_rimorchiati);
  } else {
    int32_t dalla_fine;
    if (st.opzione_1 != 0)
      dalla_fine = st.fine - Q - 125;
    else
      dalla_fine = st.caratteristica_3 == 1 ? st.fine - Q - 71 : st.fine - Q - 64;
    // The nearer of two points: a fixed distance before the station end, or the front position
    // that centres the train. With fine 1400, centro 1200, length 200 and Q 1250, min(86, 50)
    // gives 50 m.
    d = minimo(dalla_fine, CLng(st.centro + lunghezza_treno / 2 - Q));
  }
  if (st.caratteristica_2 == 1) d = st.fine - Q - 170;
  // Comes last because an explicit stopping distance overrides all the rules above.
  if (st.distanza_fermata > 0) d = st.fine - st.distanza_fermata - Q;
  distanza_punto_fermata = d;
}

void Timer_mt_fermata_treno_Timer() {
  Form2.Timer_mt_fermata_treno.Enabled(false);
  // The train may have moved off again before the timer fired; then there is no stop to handle.
  if (std::fabs(velocita_treno) > 0.0001) return;

  const int32_t s = stazione_valida(stazione_corrente) ? stazione_corrente : 0;
  const tipo_stazione& st = stazione(s);  // record 0 is the open line: all fields 0
  const int32_t Q = posizione_treno_intera;

  if (tipo_porte == 3 || st.lato_porte >= 5) porte_aperte = 1;

  // Stopped after passing a signal closed in front of the train.
  if (superamento_dopo_chiusura == 1 && stato_fermo_dopo_superamento == 0) {
    // State 1 lets the closing handler notice a restart before the document has arrived.
    stato_fermo_dopo_superamento = 1;
    if (s > 0 && Q < st.fine + 20) fermo_presso_inizio_stazione = 1;
  }

  // A signal within 250 m ahead.
  if (superamento_dopo_chiusura == 1) {
    fermo_davanti_segnale = 1;
  } else if (stato_chiusura_segnale == 0) {
    fermo_davanti_segnale = 0;
    int32_t slot = 0;
    // Looks into six sections, from the one under the train to the one 250 m ahead.
    for (int32_t avanti = 0; avanti <= 250; avanti += 50) {
      const double sezione = (posizione_treno + avanti) / 50;
      if (cerca_oggetto_tratto(sezione, oggetto_segnale_linea, slot) ||
          cerca_oggetto_tratto(sezione, oggetto_segnale_partenza, slot)) {
        fermo_davanti_segnale = 1;
        break;
      }
    }
  }

  // The sudden closure waits for the train to stand before the signal.
  if (fermo_davanti_segnale == 1 && chiusura_segnale_armata == 1) {
    chiusura_treno_fermo = 1;
    // The delivery delay starts only now, at standstill. A document takes precedence; without one,
    // the authorisation follows directly if the closing had no countdown.
    if (documenti_da_consegnare[0] > 0)
      tempi_consegna_documenti[0] = ritardo_consegna_chiusura;
    else if (consegna_con_autorizzazione == 1)
      autorizzazione_ricevuta = 1;
    if (messaggio_scenario > 0) tempo_messaggio_scenario = 10000;
    if (superamento_dopo_chiusura == 0) fermato_prima_del_segnale = 1;
  }

  if (consenso_supero_tipo_1 != 0) consenso_supero_segnale_chiuso = 1;

  mt_calcola_d_punto_fermata_stazione();
  if (distanza_punto_fermata < 100000 || tolleranza_partenza > 0) {
    movimento_in_stazione = 0;
    if (fermata_effettuata == 0) {
      fermata_effettuata = 1;
      // The cap also covers a stop without a stopping point, which gets here through
      // tolleranza_partenza: 1000000 becomes 400.
      const double errore = minimo(400.0, std::fabs(static_cast<double>(distanza_punto_fermata)));
      errore_fermata = errore;
      // Only the part beyond 10 m costs points: an error of 35 m adds 25.
      if (errore > 10 && servizio_passeggeri()) penalita_servizio += errore - 10;
      // A new dwell is drawn only if the train was free to leave; otherwise the running one
      // continues. The 0.1 keeps the countdown above 0.
      if (partenza_libera == 1) {
        partenza_libera = 0;
        tempo_sosta = 0.1 + calcola_tempo_sosta();
      }
      ora_fermata = ora_simulata;
      treno_riposizionato = 0;
    } else if (arrivo_registrato == 0 && tipo_porte > 0) {
      // A further stop at the same station: more boarding.
      if (servizio_passeggeri()) penalita_servizio += 50;
      salita_completata = 0;
      tempo_salita = 0.1 + calcola_tempo_sosta();
    }
  }

  // Arrival at the scenario's last station.
  if (ultima_stazione(s) && Q > st.inizio && aggancio_previsto == 0) {
    mt_calcola_d_punto_fermata_stazione();
    if (distanza_punto_fermata < 10000 && arrivo_registrato == 0) {
      arrivo_registrato = 1;
      ore_arrivo = ore;
      minuti_arrivo = minuti;
      secondi_arrivo = secondi;
      const auto& parametri = scenario.condizioni_iniziali.parametri;
      int32_t ritardo = differenza_secondi(ore * 3600 + minuti * 60 + secondi, st.orario);
      // Scenarios with either setting are not scored on punctuality; elsewhere the difference in
      // seconds is added to the penalty.
      if (parametri[24] > 0 || scenario.modo_fermate == 1) ritardo = 0;
      penalita_servizio += ritardo;
      if (scenario.taglio_finale != 0 && taglio_escluso != 1)
        stato_taglio = 1;
      else if (parametri[2] == 0)
        tempo_fine_scenario = 1.0;
      else
        stazionamento_richiesto = 1;
    }
  }

  if (segnale_superato_chiuso == 1) {
    // Copied first because the field is cleared before the choice of the closing text.
    const int32_t k = tipo_superamento_segnale;
    tipo_superamento_segnale = 0;
    if (k == 92) {
      imposta_proprieta("RichTextBox2", proprieta_controllo::Visible, false);
      imposta_proprieta("Command17", proprieta_controllo::Visible, false, 2);
      termina_corsa_testo(184);
    } else {
      termina_corsa_testo(76);
    }
    return;
  }

  if (prova_freno_richiesta == 1) {
    prova_freno_richiesta = 0;
    stato_prova_freno = 1;
  }
  frenatura_insufficiente = 0;
  posizione_partenza_successiva = posizione_treno;
}

void mt_controllo_fermata_partenza() {
  const int32_t Q = posizione_treno_intera;
  const int32_t s = stazione_valida(stazione_corrente) ? stazione_corrente : 0;
  const tipo_stazione& st = stazione(s);

  // The tail is less than 9 m from the start of the line.
  if (Q - lunghezza_treno < 9) {
    termina_corsa_testo(74);
    return;
  }
  if (segnale_superato_chiuso == 1) return;

  // After passing a signal before its closure, the station rules apply only if the train also
  // stopped short of 20 m past the station end.
  const bool vale_la_stazione = superato_prima_chiusura == 0 || fermo_presso_inizio_stazione == 1;
  const bool trattenuto = partenza_libera == 0 || salita_completata == 0;
  if (tolleranza_partenza == 0 && s > 0 && vale_la_stazione && Q > st.fine + 20 && trattenuto) {
    // 64 is for a station passed without stopping, 142 for leaving too early; the first station
    // always gives 142.
    termina_corsa_testo(fermata_effettuata == 0 && s != 1 ? 64 : 142);
    return;
  }

  if (tolleranza_partenza > 0) {
    if (Q - stazione(1).fine <= tolleranza_partenza) return;  // still standing at the departure station
    tolleranza_partenza = 0;
    if (trattenuto) {
      termina_corsa_testo(142);
      return;  // the run ends once
    }
  }

  if (tolleranza_partenza == 0 && s > 0 && vale_la_stazione && Q > st.fine + 20 && (tipo_porte == 2 || tipo_porte == 5) &&
      porte_chiuse == 0)
    termina_corsa_testo(182, " partiti senza blocco");
}

void mt_test_posizione_oltre_segnale_partenza() {
  tolleranza_partenza = 0;
  const tipo_stazione& prima = stazione(1);
  // At most 350 m, and 100 m short of the next station: with an end at 500 and the next start at
  // 800 the limit is 200 m.
  const int32_t limite = minimo(350, stazione(2).inizio - prima.fine - 100);
  const double d = posizione_treno - prima.fine;
  if (d > -49) {
    if (d < limite) {
      tolleranza_partenza = limite;
    } else {
      // Already past the limit: the departure counts as done, so nothing holds the train.
      tempo_sosta = 0;
      partenza_libera = 1;
      salita_completata = 1;
      tempo_salita = 0;
    }
  }
  if (std::fabs(velocita_treno) > 0.0001) tolleranza_partenza = 0;
}

double calcola_tempo_sosta() {
  // On the open line the bounds of the last station looked at stay in force.
  static int32_t sosta_minima = 0;
  static int32_t sosta_massima = 0;
  if (stazione_valida(stazione_corrente)) {
    sosta_minima = stazione(stazione_corrente).sosta_minima;
    sosta_massima = stazione(stazione_corrente).sosta_massima;
  }
  const double minima = scenario.modo_fermate == 0 ? 2 : 1;
  // Evenly spread between the bounds: 30 and 60 with Rnd 0.5 give 45 s.
  return massimo(minima, sosta_minima + Rnd() * (sosta_massima - sosta_minima));
}

void posiziona_treno(double& p, int32_t& f) {
  const double minimo_coda = lunghezza_treno + 20;
  double P;
  if (stazione(1).caratteristica_1 == 1) {
    P = massimo(p, minimo_coda);
  } else {
    // The limits that follow are applied in turn and a later one wins, so the obstacle or the line
    // end can push P below the room needed for the tail. The caller's p is not changed.
    P = massimo(p, stazione(1).fine - 116.0);
    if (P < minimo_coda) P = minimo_coda;
  }

  rs_reimposta = -1;

  // Not beyond the stopping point of the last station (a scenario without stations has none).
  int32_t ultima = 0;
  for (int32_t i = 1; i < numero_stazioni_scenario && stazione(i).tipo != 0; ++i) ultima = i;
  if (ultima > 0) {
    const tipo_stazione& st = stazione(ultima);
    // The same distances before the station end that the stopping-point calculation uses.
    P = minimo(P, st.caratteristica_2 == 1 ? st.fine - 170.0 : st.fine - 64.0);
  }

  // Not closer than 30 m before the first obstacle.
  for (int32_t i = 1; i <= numero_tratti_linea && static_cast<size_t>(i) < segmenti_linea.size(); ++i) {
    int32_t slot = 0;
    if (cerca_oggetto_tratto(i, oggetto_ostacolo, slot)) {
      P = minimo(P, i * 50.0 + oggetto_tratto(i, slot).parametri[4] - 30);
      break;
    }
  }
  // Always on the line.
  if (scenario.lunghezza > 0) P = minimo(P, static_cast<double>(scenario.lunghezza));
  if (P < 0) P = 0;

  const bool in_moto = velocita_treno != 0;
  posizione_treno = P;
  posizione_treno_arresto = P;
  // Set 300 s back, so these events count as long past at the new position.
  ora_ingresso_stazione = ora_centro_stazione = ora_avvistamento_segnale = ora_avvicinamento_segnale =
      ora_avvicinamento_marmotta = ora_simulata - 300;
  ora_fermata = ora_simulata;
  treno_riposizionato = 0;
  if (f != 0 || in_moto) {
    treno_riposizionato = 1;
    partenza_libera = 1;
    salita_completata = 1;
  }

  movimento_in_stazione = 0;
  // A stop still pending from the old position must not be handled at the new one.
  Form2.Timer_mt_fermata_treno.Enabled(false);
  mostra_informazioni_fermata = in_moto ? 1 : 0;
  fermata_effettuata = 1;

  disegna_una_volta();
  scrivi_finestra_centro(testi(92), 50);
  scrivi_finestra_basso(testi(134), 12);
}

}  // namespace vardomix
