/*
 * Runs the supervision of the train for one frame. mt_treno advances contatore_fasi, does the
 * share of slow look-ups due in that phase, and then makes the calls that belong to each frame.
 * The steps return nothing to it: they work on shared globals, so the call order decides whether a
 * step sees a value from this frame or an older one. For example, mt_movimento_in_stazione runs
 * before mt_porte_salita and therefore judges a movement by the door state that held before this
 * frame's door step.
 */
#include "supervision/orchestratore.h"

#include <cmath>

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/ricerca_stazioni.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/montagne.h"
#include "scenery/track/ponti.h"
#include "scenery/track/stato_track.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/controllo_velocita.h"
#include "supervision/fermate.h"
#include "supervision/porte.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/ripetizione_segnali.h"
#include "supervision/stato_supervision.h"
#include "supervision/treno_avanti.h"
#include "supervision/valutazione.h"
#include "view/cielo.h"
#include "view/colori_scena.h"
#include "view/luminosita.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Marks a time stamp as not taken. It lies far above the 86,400 seconds of a day, and the stamps
// are compared with it for equality, so a reset must store exactly this value.
constexpr double nessuna_ora = 1000000;

// Station 0 and the index numero_stazioni_scenario itself are both refused. stazione() does not
// check its index, so callers test it here first.
bool stazione_valida(int32_t s) { return s >= 1 && s < numero_stazioni_scenario; }

const tipo_stazione& stazione(int32_t s) { return scenario.stazioni[static_cast<size_t>(s)]; }

// An authorisation code of 2 or more in either field lets a standing train pass the signal.
void verifica_autorizzazione(int16_t parola) {
  // The sign is dropped, then two base-4 digits are read, in units of 60 and of 240. A word of 120
  // gives a = 2 and authorises; 480 gives a = 0 and b = 2 and also authorises; 60 gives 1 and 0
  // and does not.
  const double p = std::fabs(static_cast<double>(parola));
  const int32_t a = Mod(Int(p / 60), 4);
  const int32_t b = Mod(Int(p / 240), 4);
  if (a >= 2 || b >= 2) autorizzazione_ricevuta = 1;
}

bool tratto_con(double sezione, int32_t codice) {
  int32_t slot = 0;
  return cerca_oggetto_tratto(sezione, codice, slot);
}

}  // namespace

void mt_treno() {
  ++contatore_fasi;
  // Phase 3 leaves the counter at 0, so the next frame starts at 1; a value from outside the cycle
  // is also brought back to 1.
  if (contatore_fasi < 1 || contatore_fasi > 3) contatore_fasi = 1;
  switch (contatore_fasi) {
    case 1:
      aggiorna_ripetizione_segnali();
      finestra_conferma_spostamento();
      ponte_fiume_strada_ferrovia_varie();
      break;
    case 2:
      controllo_velocita();
      mt_controllo_fermata_partenza();
      stazione_vicina_2000();
      mt_treno_scambi();
      mt_avvio_avanzamento();
      // Winding mode fills the overlapping parts of a self-crossing polygon, which the GDI
      // default, alternate mode, can leave empty.
      SetPolyFillMode(&Form1.Picture2, WINDING);
      SetPolyFillMode(&Form1, WINDING);
      break;
    case 3:
      stazione_vicina();
      montagna_vicina();
      luminosita_orario();
      contatore_fasi = 0;
      break;
    default:
      break;
  }

  mt_test_superamento_segnale();
  mt_prova_freno();

  // Rounds to the nearest 50 m section, measured from 15 m behind the train's position: 1,030 m
  // gives 20.3 and so section 20, while 1,045 m gives 20.6 and so section 21.
  const int32_t sezione_marmotta = CLng((posizione_treno - 15) / 50);
  int32_t slot = 0;
  if (cerca_oggetto_tratto(sezione_marmotta, oggetto_marmotta_linea, slot))
    mt_aspetto_marmotta_linea(sezione_marmotta, slot);

  mt_file_colori();

  // A positive tolleranza_partenza keeps the departure steps running even when no current station
  // is set.
  if (stazione_corrente > 0 || tolleranza_partenza > 0) {
    mt_aspetto_segnale_partenza();
    mt_aspetto_marmotta_stazione();
    if (distanza_punto_fermata != 1000000 || tolleranza_partenza > 0) mt_movimento_in_stazione();
  }

  treno_avanti();
  temporizzazioni();
  mt_porte_salita();

  // A background whose sky follows the daylight.
  if (sfondo_corrente >= 0 && sfondo_corrente < numero_sfondi &&
      scenario.sfondi[static_cast<size_t>(sfondo_corrente)].cielo == 0) {
    // At most seven brightness steps are made per frame, which bounds the work after a large
    // change; within 0.004 of the wanted value none is made.
    for (int i = 0; i < 7 && std::fabs(luminosita - luminosita_applicata) > 0.004; ++i) luminosita_sfondo_varia();
    disegna_stelle();
  }

  if (gara_attiva == -1 && rs_attiva == 1) distanza_gara_con_rs += passo_tempo * velocita_treno;
}

void mt_avvio_avanzamento() {
  if (velocita_treno != 0) return;
  const double P = posizione_treno;

  // The search runs from the section nearest the train to the one 150 m further on: at 1,000 m it
  // covers sections 20 to 23.
  const int32_t ultima = CLng((P + 150) / 50);
  for (int32_t k = CLng(P / 50); k <= ultima; ++k) {
    int32_t slot = 0;
    if (!cerca_oggetto_tratto(k, oggetto_segnale_linea, slot)) continue;
    mt_aspetto_segnale_linea(k, slot);
    int32_t dettagli = 0;
    if (aspetto_segnale[3] == 1 && cerca_oggetto_tratto(k, oggetto_dettagli_segnale, dettagli))
      verifica_autorizzazione(oggetto_tratto(k, dettagli).parametri[2]);
  }

  const int32_t s = stazione_corrente;
  if (!stazione_valida(s)) return;
  const tipo_stazione& st = stazione(s);
  if (!(st.centro - 100 < P && P < st.fine)) return;
  // The details of the departure signal are looked for one to five sections past the station
  // centre: a centre at 1,000 m gives sections 21 to 25.
  const int32_t da = CLng(st.centro / 50.0 + 1);
  const int32_t a = CLng(st.centro / 50.0 + 5);
  for (int32_t k = da; k <= a; ++k) {
    int32_t slot = 0;
    if (k >= 1 && segnale_partenza_assegnato == 1 && cerca_oggetto_tratto(k, oggetto_dettagli_partenza, slot))
      verifica_autorizzazione(oggetto_tratto(k, slot).parametri[2]);
  }
}

void aggiungi_zona_scambio(int32_t inizio, int32_t lunghezza) {
  for (auto& z : zone_scambi) {
    // A start of 0 marks a free record, so the list has to be cleared before each new collection.
    // Zones are kept in the order of the calls, and later ones are dropped once the list is full.
    if (z.inizio == 0) {
      z.inizio = inizio;
      z.fine = static_cast<double>(inizio) + lunghezza;
      return;
    }
  }
}

void mt_treno_scambi() {
  const double L = lunghezza_treno;
  const double P = posizione_treno;
  // The train, from its tail to its head, reaches into (a, b).
  auto sovrapposto = [&](double a, double b) { return a < P && P - L < b; };

  zone_scambi.fill({});

  for (const tipo_bivio& b : bivi) {
    const int32_t x = b.posizione;
    if (x <= 0) continue;
    // The units digit of direzione scales how far before x the zone starts: x = 5000, curvatura 2
    // and direzione 12 give 5000 - 3 * 2 * 20 = 4880.
    const int32_t inizio = x - (b.curvatura + 1) * Mod(b.direzione, 10) * 20;
    if (inizio < P && P - L - 150 < x) aggiungi_zona_scambio(inizio, 20);
  }

  const int32_t s = stazione_corrente;
  if (stazione_valida(s)) {
    const tipo_stazione& st = stazione(s);
    const int32_t inizio = st.inizio, fine = st.fine, centro = st.centro;
    if (st.codice_scambi == 1 || st.codice_scambi == 3) {
      if (sovrapposto(inizio, inizio + 150)) aggiungi_zona_scambio(inizio, 20);
      if (sovrapposto(fine - 20, fine + 130)) aggiungi_zona_scambio(fine - 20, 20);
    }
    if (st.codice_scambi == 2 || st.codice_scambi == 4) {
      if (sovrapposto(inizio - 50, inizio + 100)) aggiungi_zona_scambio(inizio - 50, 40);
      if (sovrapposto(fine + 10, fine + 160)) aggiungi_zona_scambio(fine + 10, 40);
    }
    if (st.scambi_esterni == 1) {
      const bool doppio = numero_binari == 2;
      if (sovrapposto(inizio - 200, inizio - 50)) aggiungi_zona_scambio(inizio - 200, 20);
      if (doppio && sovrapposto(inizio - 70, inizio + 150)) aggiungi_zona_scambio(inizio - 70, 20);
      // Right after a station the turnouts past the end of the previous one still count.
      const int32_t k = (s >= 2 && stazione(s - 1).fine + 300 > P) ? s - 1 : s;
      const int32_t fine_k = stazione(k).fine;
      if (doppio && sovrapposto(fine_k + 150, fine_k + 300)) aggiungi_zona_scambio(fine_k + 150, 20);
      if (sovrapposto(fine_k + 80, fine_k + 150)) aggiungi_zona_scambio(fine_k + 80, 20);
    }
    if (st.scambi_centrali == 1) {
      if (sovrapposto(centro - 100, centro + 50)) aggiungi_zona_scambio(centro - 100, 20);
      if (sovrapposto(centro + 30, centro + 180)) aggiungi_zona_scambio(centro + 30, 20);
    }
  }

  // The change between single and double track.
  const int32_t lunghezza = lunghezza_cambio_binari == 0 ? 20 : 40;
  // The zone begins at the change point when there are two tracks before it, and otherwise ends
  // there. For a change at 8,000 m and a length of 20 m that is 8,000 to 8,020 or 7,980 to 8,000.
  const int32_t scostamento = binari_prima_dopo[0] == 2 ? 0 : -lunghezza;
  const int32_t a = posizione_cambio_binari + scostamento;
  if (sovrapposto(a, a + 150)) aggiungi_zona_scambio(a, lunghezza);
}

void temporizzazioni() {
  const double P = posizione_treno;
  const double t = ora_simulata;

  if (stazione_valida(stazione_corrente)) {
    const tipo_stazione& st = stazione(stazione_corrente);
    if (ora_ingresso_stazione == nessuna_ora && st.inizio < P) ora_ingresso_stazione = t;
    if (ora_centro_stazione == nessuna_ora && st.centro < P) ora_centro_stazione = t;
    // This reset comes after the two stamps above, so a stamp taken in this same frame beyond the
    // station is cleared too.
    if (st.fine + 25 < P) ora_centro_stazione = ora_ingresso_stazione = ora_fermata = nessuna_ora;
  }

  // Offsets are in sections of 50 m: 14 is 700 m ahead and 5 is 250 m ahead. Each stamp keeps its
  // first time until the signal is found one section behind, which frees both for the next signal.
  const double q = posizione_treno_intera / 50.0;
  if (tratto_con(q + 14, oggetto_segnale_linea) && ora_avvistamento_segnale == nessuna_ora) ora_avvistamento_segnale = t;
  if (tratto_con(q + 5, oggetto_segnale_linea) && ora_avvicinamento_segnale == nessuna_ora) ora_avvicinamento_segnale = t;
  if (posizione_treno_intera > 100 && tratto_con(q - 1, oggetto_segnale_linea))
    ora_avvistamento_segnale = ora_avvicinamento_segnale = nessuna_ora;

  if (tratto_con(q + 3, oggetto_marmotta_linea) && ora_avvicinamento_marmotta == nessuna_ora) ora_avvicinamento_marmotta = t;
  if (posizione_treno_intera > 100 && tratto_con((posizione_treno_intera - 16) / 50.0 - 1, oggetto_marmotta_linea))
    ora_avvicinamento_marmotta = nessuna_ora;

  if (rs_attiva == 1) temporizzazioni_ripetizione_segnali();
}

void mt_movimento_in_stazione() {
  if (!(fermata_effettuata != 0 && stato_taglio < 3)) return;
  if (partenza_libera != 0 && salita_completata != 0) {
    // Dwell and boarding are over; a train with open doors of types 2 and 5 is still held.
    if (!((tipo_porte == 2 || tipo_porte == 5) && porte_chiuse == 0)) return;
  }
  const bool paga = arrivo_registrato == 0 && servizio_viaggiatori == 2;
  if (velocita_treno != 0 && movimento_in_stazione == 0) {
    movimento_in_stazione = 1;
    if (paga) penalita_servizio += 200;
    posizione_treno_arresto = posizione_treno;
  }
  // After the first movement, one more point is added whenever the train is over 0.1 m from the
  // last recorded position. At 0.04 m per frame that is each third frame, since 0.12 m is the
  // first value above the limit.
  if (movimento_in_stazione == 1 && std::fabs(posizione_treno_arresto - posizione_treno) > 0.1) {
    if (paga) penalita_servizio += 1;
    posizione_treno_arresto = posizione_treno;
  }
}

}  // namespace vardomix
