/*
 * Puts a known line, train and run state into the program's shared variables, so that tests of the
 * run start from the same point. carica_linea_prova rebuilds the scenario record, geometry,
 * sections, objects and consist, then calls azzera_stato_supervisione for the values that change
 * during a run. The small helpers edit that line in place, so they belong after the load, which
 * would wipe their changes. A separate path loads a real scenario through carica_scenario instead,
 * and partenza_via_libera reads the departure signal of whichever station is current.
 */
#include "tests/support/linea_prova.h"

#include <gtest/gtest.h>

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "sound/stato_sound.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Positions are metres along the line and orario is seconds from midnight. Tracks and lamps are
// numbered from 1, so index 0 of both keeps its default value.
tipo_stazione stazione_di(const char* nome, int32_t inizio, int32_t fine, int32_t centro, int32_t orario) {
  tipo_stazione s;
  s.tipo = 7;
  s.inizio = inizio;
  s.fine = fine;
  s.centro = centro;
  s.nome = nome;
  // Departure signals of tracks 1 and 2: green over dark lamps; no dwarf signals.
  for (int k = 1; k <= 2; ++k) {
    s.binari[static_cast<size_t>(k)][1] = 4;
    s.binari[static_cast<size_t>(k)][2] = 1;
    s.binari[static_cast<size_t>(k)][3] = 1;
  }
  s.orario = orario;
  s.sosta_minima = 20;
  s.sosta_massima = 40;
  s.lato_porte = 4;
  return s;
}

}  // namespace

// The reference points into the shared record, so a change acts at once; the next
// carica_linea_prova overwrites it.
tipo_stazione& stazione_prova(int32_t i) { return scenario.stazioni[static_cast<size_t>(i)]; }

// Code 0 marks a free slot, so an object must have another code to occupy one. The result is the
// slot index, or -1 with nothing written when the section is full; a section outside the table
// throws from at().
int32_t aggiungi_oggetto(int32_t sezione, uint8_t codice, int16_t w1, int16_t w2, int16_t w3, int16_t w4,
                         uint8_t valore) {
  auto& oggetti = segmenti_linea.at(static_cast<size_t>(sezione)).oggetti;
  for (int32_t k = 0; k < numero_oggetti_tratto; ++k) {
    tipo_oggetto& o = oggetti[static_cast<size_t>(k)];
    if (o.codice != 0) continue;
    o.codice = codice;
    // Index 0 stays 0 so that w1 to w4 sit at indices 1 to 4: the protection signal's 40, 10, 10,
    // 6 is stored as {0, 40, 10, 10, 6}.
    o.parametri = {0, w1, w2, w3, w4};
    o.valore = valore;
    return k;
  }
  return -1;
}

// Matching slots return to code 0 and the others do not shift, so slot indices held by a test stay
// valid and aggiungi_oggetto can fill the gaps.
void togli_oggetti(int32_t sezione, uint8_t codice) {
  for (auto& o : segmenti_linea.at(static_cast<size_t>(sezione)).oggetti)
    if (o.codice == codice) o = tipo_oggetto{};
}

// Sections are 50 m long and both divisions drop the remainder. For 2000, 3000, 60 the loop writes
// 12 into sections 40 to 59; section 60, which starts at 3,000 m, keeps its speed. An end beyond
// the line stops at the last section, and a speed that is no multiple of 5 is rounded down.
void imposta_velocita_linea(int32_t da, int32_t a, int32_t kmh) {
  for (int32_t k = da / 50; k < a / 50 && static_cast<size_t>(k) < segmenti_linea.size(); ++k)
    segmenti_linea[static_cast<size_t>(k)].velocita = static_cast<uint8_t>(kmh / 5);
}

void carica_linea_prova() {
  using namespace linea_prova;
  // Starting from an empty record keeps fields of a previously loaded scenario from leaking into
  // this line.
  scenario = tipo_scenario{};
  scenario.titolo_linea = "Linea_prova";
  scenario.titolo_treno = "1";
  scenario.lunghezza = lunghezza;
  scenario.versione = versione_scenario_4000;
  scenario.ore = 8;
  scenario.servizio_viaggiatori = 2;
  scenario.tipo_porte = 1;
  scenario.tempo_porte_1 = 10;
  scenario.tempo_porte_2 = 6;
  scenario.stazioni[1] = stazione_di("Borgo Alto", 300, 700, 500, 8 * 3600);
  // Due at 29,160 s, six minutes after the 28,800 s of the first station. Stations are stored from
  // index 1, and record 0 stays blank.
  scenario.stazioni[2] = stazione_di("Valle Nuova", 3500, 3900, 3700, 8 * 3600 + 6 * 60);

  numero_punti_linea = numero_punti_per_lunghezza(lunghezza);
  numero_tratti_linea = numero_tratti_per_lunghezza(lunghezza);
  // One element more than the count, so that the count itself is a valid index; the section table
  // below is sized the same way.
  punti_linea.assign(static_cast<size_t>(numero_punti_linea) + 1, tipo_punto{});
  // Point i lies at (i, 0), which makes the line straight.
  for (size_t i = 0; i < punti_linea.size(); ++i) punti_linea[i] = {static_cast<double>(i), 0.0};
  segmenti_linea.assign(static_cast<size_t>(numero_tratti_linea) + 1, tipo_segmento{});
  for (auto& t : segmenti_linea) {
    t.velocita = 20;  // 100 km/h
    t.pendenza = 100;
    t.aderenza = 100;
    t.tensione = 144;
  }
  imposta_velocita_linea(2000, 3000, 60);
  // Type-1 poles from the start, as a start-up settles a line without a pole-type object.
  tabella_paloni = tipo_tabella_paloni{};
  memorizza_paloni(50, 1);
  // Objects go in after the section table has been assigned, because assign replaces the sections
  // together with their slots. The section numbers are metres divided by 50: 650 m gives 13, 3,000
  // m gives 60 and 3,850 m gives 77.
  aggiungi_oggetto(sezione_partenza_1, 10, 1);
  aggiungi_oggetto(sezione_protezione, 1, 40, 10, 10, 6);
  aggiungi_oggetto(sezione_partenza_2, 10, 2);

  // The consist.
  ::vardomix::lunghezza_treno = linea_prova::lunghezza_treno;
  numero_rotabili_rimorchiati = 6;
  // Passenger service and door type exist both here and in the scenario record filled above;
  // change the two places together.
  servizio_viaggiatori = 2;
  tipo_porte = 1;
  velocita_massima_treno = 130;
  taglio_escluso = 0;
  velocita_deviate.fill({});
  rallentamenti.fill({});
  bivi = {};

  azzera_stato_supervisione();
}

// Resets the run alone: the scenario record, sections, objects and consist are not touched, so a
// test can edit the line and then call this to start again on it. Some start values are not zero,
// so clearing everything to 0 would not give the same state. A new shared run variable needs a
// line here, or its value carries over from one test to the next.
void azzera_stato_supervisione() {
  // The frame's train, clock and counters.
  posizione_treno = 1000;  // on the open line between the stations
  velocita_treno = 0;
  passo_tempo = 0;
  // The position is held twice, here as a whole number, and both must name the same metre.
  posizione_treno_intera = 1000;
  ora_simulata = linea_prova::ora_partenza;
  // The same moment as ora_simulata, split into hours, minutes and seconds: 28,800 s is 8:00:00. A
  // different start time has to be changed in both forms.
  ore = 8;
  minuti = secondi = 0;
  penalita_servizio = errori_conduzione = punti_penalita = 0;
  gara_attiva = pausa_attiva = 0;
  esci_scenario = 0;
  stazione_corrente = stazione_successiva = 0;
  numero_binari = 2;
  binari_prima_dopo = {2, 2};
  posizione_cambio_binari = 0;
  lunghezza_cambio_binari = 1;
  luminosita = luminosita_applicata = 0;
  sfondo_corrente = 0;
  velocita_passaggio_livello = 0;
  pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
  pressione_serbatoi_principali = 8;
  pressione_condotta = 5;
  forza_frenante = 0;
  tensione_batterie = 0;
  // A timer left enabled by an earlier test in the same process could still fire and alter the
  // state being reset here.
  Form2.Timer_mt_fermata_treno.Enabled(false);
  Form2.Timer_movimento_treno.Enabled(false);
  Form2.Timer_ritardo_marmotta_segnale.Enabled(false);
  Form2.Timer_taglio_scarica1.Enabled(false);

  // The run supervision, every shared variable to its start value.
  tempo_fine_scenario = 0;
  rs_frenatura = 0;
  ritardo_marmotta_scaduto = 0;
  prossimo_controllo_velocita = 0;
  tempo_banco_spento = 0;
  stato_catena_segnali = 0;
  posizione_catena_segnali = 0;
  appoggio_intero_6 = 0;
  appoggio_intero_7 = 0;
  tempo_alla_chiusura_segnale = 0;
  durata_chiusura_segnale = 0;
  tempo_condotta_sopra_soglia = 0;
  tempo_da_chiusura_segnale = 0;
  stato_chiusura_segnale = 0;
  chiusura_segnale_attivata = 0;
  documento_dopo_superamento = 0;
  messaggio_dopo_superamento = 0;
  chiusura_segnale_passato = 0;
  chiusura_treno_fermo = 0;
  chiusura_segnale_armata = 0;
  controllo_velocita_sospeso = 0;
  limite_30_chiusura_segnale = 0;
  autorizzazione_ricevuta = 0;
  consenso_supero_segnale_chiuso = 0;
  superamento_dopo_chiusura = 0;
  superato_prima_chiusura = 0;
  tipo_superamento_segnale = 0;
  fermato_prima_del_segnale = 0;
  frenatura_insufficiente = 0;
  stato_fermo_dopo_superamento = 0;
  fermo_presso_inizio_stazione = 0;
  segnale_superato_chiuso = 0;
  ora_superamento_registrata = 0;
  ora_superamento_segnale = 0;
  tempo_messaggio_scenario = 0;
  messaggio_attesa_arresto = 0;
  messaggio_scenario = 0;
  messaggio_pausa_arresto = 0;
  altezza_messaggio_scenario = 0;
  zona_messaggio_scenario = 0;
  consegna_con_autorizzazione = 0;
  tempi_consegna_documenti = {};
  documenti_da_consegnare = {};
  contatore_consegne_documenti = 0;
  ora_fermata = 0;
  // Deliberately not 0: a million is above both the 28,800 the clock starts from and the 86,400
  // seconds of a day, so the time does not count as already past. The other times set to 1000000
  // or 10000000 below work alike.
  ora_ingresso_stazione = 1000000;
  ora_centro_stazione = 1000000;
  ora_avvicinamento_segnale = 1000000;
  ora_avvistamento_segnale = 1000000;
  ora_avvicinamento_marmotta = 1000000;
  tempo_sosta = 0;
  tempo_salita = 0;
  partenza_libera = 0;
  tolleranza_partenza = 0;
  movimento_in_stazione = 0;
  assegnazione_partenza_eseguita = 0;
  arrivo_registrato = 0;
  stazionamento_richiesto = 0;
  salita_completata = 1;
  prova_freno_richiesta = 0;
  stato_prova_freno = 0;
  attesa_prova_freno = 0;
  marmotte_attive = 0;
  treno_lento = 1;
  indice_velocita_deviate = 0;
  indice_velocita_deviate_linea = 0;
  indice_rallentamenti = 0;
  indice_rallentamenti_linea = 0;
  treno_avanti_disattivato = 0;
  scansione_partenza_treno_avanti = 8;
  scansione_obiettivi_treno_avanti = 0;
  posizione_treno_avanti = 0;
  velocita_treno_avanti = 0;
  velocita_ammessa_treno_avanti = 0;
  in_marcia_treno_avanti = 0;
  in_sosta_treno_avanti = 0;
  fine_treno_avanti = 0;
  distanza_avvio_treno_avanti = 0;
  ora_avvio_treno_avanti = 10000000;
  distanza_annullamento_treno_avanti = 0;
  classe_treno_avanti = 0;
  valore_treno_avanti = 0;
  inizio_treno_avanti = 0;
  posizione_sosta_treno_avanti = 0;
  durata_sosta_treno_avanti = 0;
  obiettivi_treno_avanti_1 = {};
  obiettivi_treno_avanti_2 = {};
  obiettivi_treno_avanti_3 = {};
  treno_avanti_segnale = 0;
  lunghezza_treno_avanti = 100;
  stop_treno_avanti = 0;
  posizione_innesco_eseguibile = 0;
  numero_file_eseguibile = 0;
  pausa_eseguibile = 0;
  fermo_eseguibile = 0;
  zona_eseguibile = 0;
  parametro_cambio_scenario = 0;
  cambio_scenario_attivato = 0;
  contatore_fasi = 0;
  zone_scambi = {};
  posizione_treno_arresto = 0;
  distanza_gara_con_rs = 0;
  // Far longer than the 6,000 m line, so no stopping point appears to be near; 0 would mean
  // standing on it.
  distanza_punto_fermata = 1000000;
  fermata_effettuata = 0;
  errore_fermata = 0;
  ore_arrivo = 0;
  minuti_arrivo = 0;
  secondi_arrivo = 0;
  ritardo_movimento_scaduto = 0;
  fermo_davanti_segnale = 0;
  treno_riposizionato = 0;
  mostra_informazioni_fermata = 0;
  posizione_partenza_successiva = 0;
  sosta_senza_ritardo = 1;
  pulsante_chiusura_porte_sx = 0;
  pulsante_chiusura_porte_dx = 0;
  sblocco_porte = 0;
  porte_aperte = 0;
  porte_chiuse = 0;
  in_zona_porte = 0;
  tempo_fermo_porte_chiuse = 0;
  tempo_salita_passeggeri = 0;
  tempo_chiusura_automatica = 0;
  apertura_comandata = 0;
  apertura_da_fermo = 0;
  avviso_porte_dato = 0;
  attesa_apertura_porte = 0;
  tempo_chiusura_porte = 0;
  aspetto_segnale = {};
  aspetti_segnali_partenza = {};
  segnale_partenza_assegnato = 0;
  aspetti_marmotte_stazione = {};
  aspetto_marmotta_linea_1 = 0;
  aspetto_marmotta_linea_2 = 0;
  marmotta_linea_aperta = 0;
  prova_freno_eseguita = 0;
  timer_prova_freno = 0;
  velocita_ammessa = 0;
  fine_tolleranza_velocita = 0;
  conteggio_segnali_gg = 0;
  tipo_segnale_gg = 1;
  stato_segnale_gg = 0;
  posizione_segnale_gg = 0;
  zona_gg30 = 0;
  tetto_velocita_180 = 0;
  livello_controllo_velocita = controllo_tollerante;
  rs_attiva = 0;
  codice_rs_linea = 0;
  // The code in force and the one displayed start equal, so no difference between them exists
  // before the first update.
  codice_rs = -2;
  codice_rs_visualizzato = -2;
  codici_rs_mezzo = 0;
  allarme_rs = 0;
  rs_sovravelocita = 0;
  rs_spia_riconoscimento = 0;
  rs_spia_prericonoscimento = 0;
  rs_spia_riarmo_freno = 0;
  rs_spia_ripetizione_accesa = 0;
  rs_spia_supero_rosso = 0;
  rs_reimposta = 0;
  ora_cambio_codice_rs = 0;
  ora_richiesta_riconoscimento = 1000000;
  ora_riconoscimento = 1000000;
  ora_richiesta_prericonoscimento = 1000000;
  ora_prericonoscimento = 1000000;
  ora_prericonoscimento_codice_180 = 0;
  fine_soppressione_rs = 0;
  velocita_limite_rs = 0;
  codice_rs_limite = 0;
  posizione_cambio_codice_rs = 0;
  penalita_arresto_brusco = 0;
  stato_taglio = 0;
  stato_aggancio = 0;
  aggancio_previsto = 0;
  aggancio_contatto = 0;
  forza_aggancio = 0;
  compressione_respingenti = 0;
  consenso_supero_tipo_1 = 0;
  ritardo_consegna_chiusura = 0;
  stato_pl_senza_barriere = 0;
  progressiva_corrente = 0;
  progressiva_decrescente = 0;
  velocita_linea = 0;
  tensione_linea = 0;
  file_messaggi_scenario = {};
  file_immagini_scenario = {};
  file_consegne_scenario = {};
}

// ASSERT_EQ returns from this function only, so the calling test goes on after a failed load
// unless it checks for a fatal failure itself.
void carica_scenario_predefinito_senza_fatali() {
  nome_percorso = "Prato_Vaiano";
  nome_treno = "544";
  gancio_errore_fatale = [](const std::string&) {};
  const int32_t esito = carica_scenario();
  // Released before the assertion, whose early return would otherwise leave the silent hook in
  // place for later tests. It is set to null, not to its former value, so a test that collects
  // fatal errors must install its own hook after this call.
  gancio_errore_fatale = nullptr;
  ASSERT_EQ(esito, 0);
}

// Uses stazione_corrente as it stands. After azzera_stato_supervisione that is 0, the blank
// record, so a test has to reach or set a station before the answer means anything.
bool partenza_via_libera() {
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  // A station with a nonzero binario_laterale is read on track 1, the others on track 2. A value
  // above 2 in either of the first two lamps counts as proceed.
  const int32_t binario = st.binario_laterale != 0 ? 1 : 2;
  return luce_partenza(binario, 1) > 2 || luce_partenza(binario, 2) > 2;
}

}  // namespace vardomix
