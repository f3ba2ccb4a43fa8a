/*
 * Loads a scenario into the program's global state and makes a run ready to start. The record is
 * read and checked first, because its length sizes the line arrays and its titles name the
 * geometry and object files read next. Then come the train, the clock and penalties, the derived
 * tables, the menu and the reset of the run's counters, and last the zone recording and the desk.
 * A file that is missing or refused ends the load with an error code before any of those later
 * stages. Separate helpers check the record and build the standing samples that cover time skipped
 * between chained scenarios.
 */
#include "scenario/caricamento.h"

#include <cmath>
#include <cstdlib>

#include "desk_link/banco.h"
#include "desk_link/stato_desk_link.h"
#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/finestra_principale.h"
#include "frame/form2.h"
#include "frame/ganci_finestra.h"
#include "frame/menu.h"
#include "frame/messaggi.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "platform/file_vb.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "scenario/concatenamento.h"
#include "scenario/configurazione_treno.h"
#include "scenario/forme_precedenti.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/altri_file.h"
#include "supervision/controllo_velocita.h"
#include "supervision/stato_supervision.h"
#include "view/scritte_scena.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// The name goes into the path as it comes, so the loader passes names through nome_sicuro before
// building one from them.
std::string file_scenari(const std::string& nome) {
  return percorso_nativo(percorso_programma + "\\scenari\\" + nome);
}

// The brake, closure, message, stop, station, speed, train-ahead, frame-count and event
// state of a run, as every successful load leaves it.
void azzera_stato_corsa() {
  velocita_moderabile = -10;
  allungamento_aggancio = 0;

  tempo_alla_chiusura_segnale = durata_chiusura_segnale = tempo_condotta_sopra_soglia = 0;
  tempo_da_chiusura_segnale = 0;
  // The pointer lists let one loop clear many globals; a global of another type needs its own list
  // or assignment, as the doubles have further down.
  for (int32_t* v : {&stato_chiusura_segnale, &chiusura_segnale_attivata, &documento_dopo_superamento,
                     &messaggio_dopo_superamento, &chiusura_segnale_passato, &chiusura_treno_fermo,
                     &chiusura_segnale_armata, &controllo_velocita_sospeso, &limite_30_chiusura_segnale,
                     &autorizzazione_ricevuta, &consenso_supero_segnale_chiuso, &superamento_dopo_chiusura,
                     &superato_prima_chiusura, &tipo_superamento_segnale, &fermato_prima_del_segnale,
                     &frenatura_insufficiente, &stato_fermo_dopo_superamento, &fermo_presso_inizio_stazione,
                     &segnale_superato_chiuso, &ora_superamento_registrata})
    *v = 0;
  ora_superamento_segnale = 0;

  tempo_messaggio_scenario = 0;
  for (int32_t* v : {&messaggio_attesa_arresto, &messaggio_scenario, &messaggio_pausa_arresto,
                     &altezza_messaggio_scenario, &zona_messaggio_scenario, &consegna_con_autorizzazione})
    *v = 0;
  tempi_consegna_documenti.fill(0);
  documenti_da_consegnare.fill(0);
  contatore_consegne_documenti = 0;

  // This copies the clock, so ora_simulata must already hold the new scenario's time when the
  // function is called.
  ora_fermata = ora_simulata;
  ora_ingresso_stazione = ora_centro_stazione = ora_avvicinamento_segnale = ora_avvistamento_segnale = 1000000;
  ora_avvicinamento_marmotta = 1000000;
  tempo_sosta = tempo_salita = 0;
  for (int32_t* v : {&partenza_libera, &tolleranza_partenza, &movimento_in_stazione,
                     &assegnazione_partenza_eseguita, &ritardo_marmotta_scaduto, &arrivo_registrato,
                     &stazionamento_richiesto})
    *v = 0;
  salita_completata = 1;

  stazione_corrente = stazione_successiva = 0;
  indice_montagna_vicina = indice_montagna_lontana = 0;
  scostamento_inizio_disegno = stazione_di_testa = 0;

  treno_lento = 1;
  indice_velocita_deviate = indice_velocita_deviate_linea = indice_rallentamenti = indice_rallentamenti_linea = 0;

  scansione_partenza_treno_avanti = 8;
  ora_avvio_treno_avanti = 10000000;
  lunghezza_treno_avanti = 100;
  for (int32_t* v : {&treno_avanti_segnale, &treno_avanti_disattivato, &scansione_obiettivi_treno_avanti,
                     &in_marcia_treno_avanti, &in_sosta_treno_avanti, &classe_treno_avanti, &valore_treno_avanti,
                     &inizio_treno_avanti, &stato_catena_segnali, &posizione_catena_segnali, &stop_treno_avanti})
    *v = 0;
  for (double* v : {&posizione_treno_avanti, &velocita_treno_avanti, &velocita_ammessa_treno_avanti,
                    &fine_treno_avanti, &distanza_avvio_treno_avanti, &distanza_annullamento_treno_avanti,
                    &posizione_sosta_treno_avanti, &durata_sosta_treno_avanti})
    *v = 0;
  obiettivi_treno_avanti_1.fill({});
  obiettivi_treno_avanti_2.fill({});
  obiettivi_treno_avanti_3.fill({});

  fotogrammi_contati = fotogrammi_al_secondo = fotogrammi_finestra = fotogrammi_finestra_precedente = 0;
  tempo_conteggio_fotogrammi = tempo_finestra_fotogrammi = 0;

  posizione_innesco_eseguibile = numero_file_eseguibile = pausa_eseguibile = fermo_eseguibile = 0;
  parametro_cambio_scenario = cambio_scenario_attivato = 0;
  contatore_modelli_mezzo = 0;
  // The loader calls this function after its last error return, so here the flag is raised only
  // for a scenario whose files were all read.
  scenario_caricato = 1;
}

// Hour of the day, 0 to 23, from a time in seconds: 90000 gives 25 and then 1.
int32_t ora_di(double t) { return Mod(Int(t / 3600), 24); }

}  // namespace

// Returns 0 or the first error found. The length is tested before the version, so a record wrong
// in both reports the length, and the loader shows its message for the version error alone.
int16_t verifica_record_scenario(const tipo_scenario& s) {
  // A length of 0 passes; lunghezza_massima_linea itself does not. The loader works out its array
  // sizes from this value, so the bounds have to hold before that.
  if (s.lunghezza < 0 || s.lunghezza >= lunghezza_massima_linea) return errore_lunghezza_linea;
  if (s.versione != versione_scenario_3000 && s.versione != versione_scenario_4000) return errore_versione_scenario;
  // The titles name the other two files and every file written for the scenario.
  if (!nome_sicuro(s.titolo_linea) || !nome_sicuro(s.titolo_treno)) return errore_scenario_mancante;
  // A station list that fills all 299 records is a full list, not a damaged one: every scan of
  // the stations stops at the last record.
  return 0;
}

// Builds one standing sample for every two seconds from the old time up to the new one, which gets
// no sample itself: a difference of 10 seconds makes five. When differenza_secondi gives 0 or less
// at the start, the result is empty.
std::vector<tipo_campione_zona> campioni_riempimento_zona(double ora_precedente, double ora_nuova, double scarto,
                                                          double posizione) {
  std::vector<tipo_campione_zona> campioni;
  double g = ora_precedente;
  // 1000 means that no hour is substituted; a real hour from ora_di cannot exceed 23.
  int32_t ora_sostituita = 1000;
  const int32_t nuova = CLng(ora_nuova);
  // A gap of more than 18000 seconds, five hours, is not filled in full: only the last 360 seconds
  // are, which makes 180 samples. The old hour is kept before g moves, because the samples below
  // still need it.
  if (differenza_secondi(nuova, CLng(g)) > 18000) {
    ora_sostituita = ora_di(g);
    g = ora_nuova - 360;
    // Stepping back may cross midnight: a new time of 100 gives -260, which becomes 86140 on the
    // day before.
    if (g < 0) g += 86400;
  }
  // Folds the distance into a value that falls and rises between 500 and 0: a sum of 1000 gives
  // 500, 1250 gives 250 and 1500 gives 0. It is worked out once because the position stays the
  // same for all the samples.
  const int32_t odometro = std::abs(Mod(Int(scarto + posizione), 1000) - 500);
  while (differenza_secondi(nuova, CLng(g)) > 0) {
    tipo_campione_zona c;
    c.velocita = 0;
    c.odometro = static_cast<int16_t>(odometro);
    // After a shortened gap, samples outside the new hour carry the old one. From 08:00 to 15:03
    // the filling starts at 14:57: samples before 15:00 are marked 8 instead of 14, and the rest
    // 15. Without a shortened gap each sample has its own hour.
    const bool altra_ora = ora_di(g) != ora_di(ora_nuova);
    c.ora = static_cast<uint8_t>(altra_ora && ora_sostituita != 1000 ? ora_sostituita : ora_di(g));
    c.indicatori = 0;
    campioni.push_back(c);
    g += 2;
  }
  return campioni;
}

// Returns 0 on success, otherwise an error code telling which part failed: the scenario, its
// length or version, the geometry or the objects. Globals assigned before an error return keep
// their new values.
int16_t carica_scenario() {
  // Kept now because ora_simulata is overwritten below, and the recording needs the old time to
  // fill the gap.
  const double ora_precedente = ora_simulata;
  posizione_iniziale_scenario = posizione_treno;
  carica_immagine_iniziale();

  // The names come from the chooser, the start-up file or a chain: they must stay names.
  if (!nome_sicuro(nome_percorso) || !nome_sicuro(nome_treno)) return errore_scenario_mancante;

  // Scenario record: the current form first, the older form converted otherwise. Nothing is
  // sized from a record until it has been checked.
  const std::string base = nome_percorso + "_" + nome_treno;
  // The older form is tried only when no .si3 exists. A .si3 that cannot be read is an error and
  // does not fall back to the .sim. The geometry and object files follow the same rule.
  if (esiste_file(file_scenari(base + ".si3"))) {
    tipo_scenario letto;
    // A file that ends early leaves the rest of the record zero or empty; what that leaves
    // unusable (no version, no titles) is refused by the check below.
    const esito_lettura esito = leggi_file_scenario(file_scenari(base + ".si3"), letto);
    if (!esito.letto) return errore_scenario_mancante;
    // Reading into a local record first means that a failed read leaves the global scenario as it
    // was.
    scenario = std::move(letto);
  } else if (esiste_file(file_scenari(base + ".sim"))) {
    if (!converti_sim(file_scenari(base + ".sim"))) return errore_scenario_mancante;
  } else {
    return errore_scenario_mancante;
  }
  const int16_t errore = verifica_record_scenario(scenario);
  if (errore == errore_versione_scenario) {
    segnala_errore_fatale("52\r\n" + testi(8));
    return errore;
  }
  if (errore != 0) return errore;

  const int32_t lunghezza = scenario.lunghezza;
  numero_punti_linea = numero_punti_per_lunghezza(lunghezza);
  numero_tratti_linea = numero_tratti_per_lunghezza(lunghezza);
  // The extra element makes the index numero_tratti_linea itself valid, and likewise for the
  // points. Assigning also clears what a previous scenario left, and it must come before the
  // readers, which are handed these vectors already sized.
  segmenti_linea.assign(static_cast<size_t>(numero_tratti_linea) + 1, tipo_segmento{});
  punti_linea.assign(static_cast<size_t>(numero_punti_linea) + 1, tipo_punto{});

  // From here on the files are named by the titles stored in the scenario.
  nome_percorso = scenario.titolo_linea;
  nome_treno = scenario.titolo_treno;

  // This name has the line's title only, so scenarios with the same titolo_linea read the same
  // geometry; the object file adds the train's title.
  if (esiste_file(file_scenari(nome_percorso + "_linea.da3"))) {
    if (!leggi_file_punti(file_scenari(nome_percorso + "_linea.da3"), punti_linea).letto)
      return errore_geometria_mancante;
  } else if (esiste_file(file_scenari(nome_percorso + "_linea.dat"))) {
    if (!converti_linea_dat(file_scenari(nome_percorso + "_linea.dat"))) return errore_geometria_mancante;
  } else {
    return errore_geometria_mancante;
  }

  // Built afresh because the stored titles may differ from the names the scenario was opened with.
  const std::string base_titoli = nome_percorso + "_" + nome_treno;
  if (esiste_file(file_scenari(base_titoli + ".da3"))) {
    if (!leggi_file_segmenti(file_scenari(base_titoli + ".da3"), segmenti_linea).letto)
      return errore_oggetti_mancanti;
  } else if (esiste_file(file_scenari(base_titoli + ".dat"))) {
    if (!converti_dat(file_scenari(base_titoli + ".dat"))) return errore_oggetti_mancanti;
  } else {
    return errore_oggetti_mancanti;
  }

  dividi_scheda_treno();
  for (auto& b : bivi) b.posizione = 0;

  configurazione_treno_inizializza();
  int32_t ripristino = 1;
  configurazione_treno_aggiorna(ripristino);

  imposta_didascalia("Form1", -1, "     Scenario     " + scenario.titolo_linea + "_" + scenario.titolo_treno);

  if (penalita_servizio < 0) penalita_servizio = 0;
  const auto& parametri = scenario.condizioni_iniziali.parametri;
  // Penalties and errors carry over only in a chained scenario whose parametri[1] is not 1; in
  // every other case the counts start from zero.
  if (!(scenario_successivo_caricato != 0 && parametri[1] != 1)) {
    penalita_servizio = errori_conduzione = punti_penalita = 0;
  }
  if (scenario_successivo_caricato > 0) {
    // A chained run goes on from the clock it had, moved by parametri[0] seconds: 10:15:30 with
    // 600 gives 36930 + 600 = 37530. The sand reserve is left alone here, while a fresh start
    // takes clock and sand from the record.
    ora_simulata = ore * 3600.0 + minuti * 60.0 + secondi + parametri[0];
  } else {
    ore = scenario.ore;
    minuti = scenario.minuti;
    secondi = scenario.secondi;
    riserva_sabbia = scenario.sabbia;
    ora_simulata = ore * 3600.0 + minuti * 60.0 + secondi;
  }

  // These copies come after the carry-over and clock choices, so they hold what this run really
  // starts with, not simply what the file says.
  penalita_servizio_iniziale = penalita_servizio;
  errori_conduzione_iniziali = errori_conduzione;
  punti_penalita_iniziali = punti_penalita;
  riserva_sabbia_iniziale = riserva_sabbia;
  ora_simulata_iniziale = ora_simulata;

  prova_freno_richiesta = 0;
  stato_prova_freno = 0;
  if (scenario.condizioni_iniziali.prova_freno_iniziale > 0) {
    stato_prova_freno = 1;
    attesa_prova_freno = scenario.condizioni_iniziali.prova_freno_iniziale;
  }
  // Any nonzero modo_fermate counts as on and is stored as 1.
  marmotte_attive = scenario.modo_fermate != 0 ? 1 : 0;

  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();
  memorizza_posizione_montagne();
  memorizza_documenti();
  memorizza_altri_file();
  memorizza_suolo();
  // Prepares the lettering during the load so that drawing it later allocates nothing.
  prepara_scritte_scena();

  menu_attiva();
  inizializza_tetti_velocita();
  // Has to follow the clock setting above, since it copies ora_simulata into ora_fermata.
  azzera_stato_corsa();

  if (zona_registrazione_attiva == 0) {
    imposta_proprieta("zona_estrai", proprieta_controllo::Enabled, false);
    imposta_proprieta("zona_inserisci", proprieta_controllo::Enabled, true);
    // Starts the recording through the same handler as the control, after that control has been
    // enabled. gara_attiva uses -1 for true, as Visual Basic does, and so does banco_presente
    // below.
    if (parametri[22] > 0 || gara_attiva == -1) zona_inserisci_Click();
  } else {
    // A chain skips time: the recording gets standing samples for it. The first that cannot be
    // written stops the recording with its notice, once; the new scenario runs all the same.
    for (const auto& c : campioni_riempimento_zona(ora_precedente, ora_simulata, scarto_zona, posizione_treno))
      if (!zona_registra_campione(c)) break;
  }

  Form_MouseUp(0, 0, 0, 0);

  if (banco_presente == -1) {
    Form2.Timer_banco_controllo_connessione.Enabled(true);
    banco_apri_porta_seriale();
    banco_attiva_menu();
    secondi_ultimo_frame_banco = 2.0;
  }
  return 0;
}

// Fills the control array Picture13 with elements 1 to 169 beside the existing element 0. Element
// 0 is set up before the loop because, in a Visual Basic control array, a loaded element takes its
// properties from one already there; keep that order.
void carica_immagini_generale() {
  auto& sprite = Form2.Picture13;
  PictureBox& modello = sprite(0);
  modello.Visible(false);
  modello.AutoSize = true;
  modello.AutoRedraw = true;
  for (int i = 1; i <= 169; ++i) sprite.Load(i);
}

}  // namespace vardomix
