#pragma once
// Shared state of the run supervision. Other subsystems append here.
#include <cstdint>
#include <array>
#include <string>

namespace vardomix {

inline double tempo_fine_scenario = 0;         // s: scenario-end timer; 0 during the run, 1 when the goal is met
inline int32_t rs_frenatura = 0;               // cab-signal brake intervention 0, 1, 2
inline int32_t ritardo_marmotta_scaduto = 0;   // 1 once the departure-signal delay has run out
inline double prossimo_controllo_velocita = 0; // s: time of the next excess-speed penalty check
inline double tempo_banco_spento = 0;          // s, 0…300: time with the desk not ready
inline int32_t stato_catena_segnali = 0;       // 0…8: signal chain behind the train ahead
inline int32_t posizione_catena_segnali = 0;   // m: position of that chain

// --- Signal scratch of the diverging-route speed -------------------------------------------
inline int32_t appoggio_intero_6 = 0;  // km/h: diverging-route speed found by velocita_segnale
inline int32_t appoggio_intero_7 = 0;  // 1 when that speed carries the flag

// --- Sudden signal closure and passing at danger (reset at every scenario load) ----------
inline double tempo_alla_chiusura_segnale = 0;     // s: countdown to a sudden closure
inline double durata_chiusura_segnale = 0;         // s the signal stays closed
inline double tempo_condotta_sopra_soglia = 0;     // s
inline double tempo_da_chiusura_segnale = 0;       // s since the closure
inline int32_t stato_chiusura_segnale = 0;         // 0 not closed, 1 closing pending, 2 closed
inline int32_t chiusura_segnale_attivata = 0;      // 1 once a closing object has fired in this run
inline int32_t documento_dopo_superamento = 0;     // document prepared for after the signal is passed
inline int32_t messaggio_dopo_superamento = 0;     // message prepared for after the signal is passed
inline int32_t chiusura_segnale_passato = 0;       // completion flags of the closing episode
inline int32_t chiusura_treno_fermo = 0;
inline int32_t chiusura_segnale_armata = 0;
inline int32_t controllo_velocita_sospeso = 0;     // 1: no speed check until the train stands
inline int32_t limite_30_chiusura_segnale = 0;     // 1 while the 30 km/h cap applies
inline int32_t autorizzazione_ricevuta = 0;        // 1: authorisation to pass a signal at danger received
inline int32_t consenso_supero_segnale_chiuso = 0; // 1: the next pass at danger is not an error
inline int32_t superamento_dopo_chiusura = 0;      // 1 once the train has passed the closed signal
inline int32_t superato_prima_chiusura = 0;
inline int32_t tipo_superamento_segnale = 0;       // 92 or 38: case of the pending pass; 0 none
inline int32_t fermato_prima_del_segnale = 0;
inline int32_t frenatura_insufficiente = 0;
inline int32_t stato_fermo_dopo_superamento = 0;   // 0; 1 stopped after passing; 2 moved on
inline int32_t fermo_presso_inizio_stazione = 0;
inline int32_t segnale_superato_chiuso = 0;        // 1: a signal was passed at danger
inline int32_t ora_superamento_registrata = 0;     // 1 once ora_superamento_segnale is stored
inline double ora_superamento_segnale = 0;         // s since midnight of the first such pass

// --- Scenario messages and document delivery ----------------------------------------------
inline double tempo_messaggio_scenario = 0;        // s the message window stays open; 10000 = until closed
inline int32_t messaggio_attesa_arresto = 0;       // 1: the window opens once the train stands
inline int32_t messaggio_scenario = 0;             // number of the message shown or to show, 0 none
inline int32_t messaggio_pausa_arresto = 0;        // 1: the run pauses when the waiting message opens
inline int32_t altezza_messaggio_scenario = 0;     // px, 0 = 75
inline int32_t zona_messaggio_scenario = 0;        // latch near the message object that fired last
inline int32_t consegna_con_autorizzazione = 0;    // 1: the pending document grants the authorisation
inline std::array<double, 3> tempi_consegna_documenti{};  // s until each slot's document is handed over
inline std::array<int32_t, 3> documenti_da_consegnare{};  // document number due in each slot, 0 free
inline int32_t contatore_consegne_documenti = 0;   // delivery counter of the event handlers

// --- Stops and departures -------------------------------------------------------------------
inline double ora_fermata = 0;                     // s since midnight of the registered stop
inline double ora_ingresso_stazione = 1000000;     // s; 1,000,000 = none
inline double ora_centro_stazione = 1000000;       // s; 1,000,000 = none
inline double ora_avvicinamento_segnale = 1000000; // s; 1,000,000 = none
inline double ora_avvistamento_segnale = 1000000;  // s; 1,000,000 = none
inline double ora_avvicinamento_marmotta = 1000000;// s; 1,000,000 = none
inline double tempo_sosta = 0;                     // s of dwell still to run
inline double tempo_salita = 0;                    // s of boarding still to run
inline int32_t partenza_libera = 0;                // 1: the train is not held at the station
inline int32_t tolleranza_partenza = 0;            // m the train may stand past the departure station's end
inline int32_t movimento_in_stazione = 0;
inline int32_t assegnazione_partenza_eseguita = 0;
inline int32_t arrivo_registrato = 0;
inline int32_t stazionamento_richiesto = 0;
inline int32_t salita_completata = 1;              // 1: boarding complete

// --- Brake test and dwarf signals ---------------------------------------------------------
inline int32_t prova_freno_richiesta = 0;
inline int32_t stato_prova_freno = 0;              // 1: a brake test is due
inline double attesa_prova_freno = 0;              // s of waiting before the brake test
inline int32_t marmotte_attive = 0;                // 1 when the scenario times the dwarf signals

// --- Speed supervision ------------------------------------------------------------------------
inline int32_t treno_lento = 1;                    // 1 below 7 m/s, 0 above 8 m/s
inline int32_t indice_velocita_deviate = 0;        // cursors into velocita_deviate and rallentamenti
inline int32_t indice_velocita_deviate_linea = 0;
inline int32_t indice_rallentamenti = 0;
inline int32_t indice_rallentamenti_linea = 0;

// --- Train ahead ----------------------------------------------------------------------------
struct tipo_obiettivo_treno_avanti {
  double velocita = 0;   // m/s; 1,111 marks the end of a restriction
  double posizione = 0;  // m; 0 = free entry
};
inline int32_t treno_avanti_disattivato = 0;          // 1: gone for the rest of the run
inline int32_t scansione_partenza_treno_avanti = 8;   // section scanned for start objects
inline int32_t scansione_obiettivi_treno_avanti = 0;  // section scanned for targets
inline double posizione_treno_avanti = 0;             // m of its head; 0 = none
inline double velocita_treno_avanti = 0;              // m/s
inline double velocita_ammessa_treno_avanti = 0;      // m/s
inline int32_t in_marcia_treno_avanti = 0;
inline int32_t in_sosta_treno_avanti = 0;
inline double fine_treno_avanti = 0;                  // m where its run ends
inline double distanza_avvio_treno_avanti = 0;        // m
inline double ora_avvio_treno_avanti = 10000000;      // s since midnight; 10,000,000 at load
inline double distanza_annullamento_treno_avanti = 0; // m
inline int32_t classe_treno_avanti = 0;
inline int32_t valore_treno_avanti = 0;
inline int32_t inizio_treno_avanti = 0;               // m
inline double posizione_sosta_treno_avanti = 0;       // m; 0 = none
inline double durata_sosta_treno_avanti = 0;          // s
inline std::array<tipo_obiettivo_treno_avanti, 8> obiettivi_treno_avanti_1{};
inline std::array<tipo_obiettivo_treno_avanti, 8> obiettivi_treno_avanti_2{};
inline std::array<tipo_obiettivo_treno_avanti, 8> obiettivi_treno_avanti_3{};
inline int32_t treno_avanti_segnale = 0;              // m: occupied point protected by the signals behind
inline int32_t lunghezza_treno_avanti = 100;          // m
inline int32_t stop_treno_avanti = 0;                 // −1 when the signal evaluated shows stop for it

// --- External program and change of scenario -------------------------------------------------
inline int32_t posizione_innesco_eseguibile = 0;  // m; 0 = none armed
inline int32_t numero_file_eseguibile = 0;        // N of the program file
inline int32_t pausa_eseguibile = 0;              // 1: pause the run when it starts
inline int32_t fermo_eseguibile = 0;              // non-zero: start only with the train standing
inline int32_t zona_eseguibile = 0;               // latch while in a section holding the object
inline int32_t parametro_cambio_scenario = 0;     // word 1 of the change-scenario object
inline int32_t cambio_scenario_attivato = 0;      // 1 once the change-scenario object was met

// --- Run orchestrator --------------------------------------------------------------------------
inline int32_t contatore_fasi = 0;                 // 0…3: phase of the three-frame cycle; kept across scenarios
// A stretch of turnouts under the train; inizio 0 = free record.
struct tipo_zona_scambio {
  double inizio = 0;  // m
  double fine = 0;    // m
};
inline std::array<tipo_zona_scambio, 3> zone_scambi{};  // turnout zones of the current cycle
inline double posizione_treno_arresto = 0;         // m: where the train stood when it last moved at a stop
inline int32_t partenza_in_corso = 0;              // 1 from the departure at a station until the train has left it
inline int32_t ultima_sezione_suoni = 0;           // last section whose scenario sounds were queued
inline double posizione_rotabili_aggancio = 0;     // m: position of the vehicles to couple to
inline double distanza_gara_con_rs = 0;            // m run with the cab signalling powered in a competition

// --- Stops and departures (continued) ------------------------------------------------------------
inline int32_t distanza_punto_fermata = 1000000;   // m from the train to the stopping point; 1,000,000 = not computed
inline int32_t fermata_effettuata = 0;             // 1: the stop at the current station is registered
inline double errore_fermata = 0;                  // m: stopping error of the last registered stop
inline int32_t ore_arrivo = 0;                     // clock at the arrival at the last station
inline int32_t minuti_arrivo = 0;
inline int32_t secondi_arrivo = 0;
inline int32_t ritardo_movimento_scaduto = 0;      // 1 once Timer_movimento_treno has fired
inline int32_t fermo_davanti_segnale = 0;          // 1: at the last stop the train stood within 250 m before a signal
inline int32_t treno_riposizionato = 0;            // 1: the train was placed and counts as departed
inline int32_t& treno_posizionato_in_moto = treno_riposizionato;
inline int32_t& richiesta_assegnazione_partenza = treno_riposizionato;
inline int32_t mostra_informazioni_fermata = 0;    // 1: the stop-information panel is wanted
inline int32_t& mostra_distanza_fermata = mostra_informazioni_fermata;
inline double posizione_partenza_successiva = 0;   // m where the train stood at its last registered stop
inline int32_t sosta_senza_ritardo = 1;            // 1: the departure signal does not hold the train

// --- Doors and boarding (the opening buttons pulsante_apertura_porte_sx/_dx are in sound/stato_sound.h) ---
inline int32_t pulsante_chiusura_porte_sx = 0;     // 1 while the left closing button is held
inline int32_t pulsante_chiusura_porte_dx = 0;     // 1 while the right closing button is held
inline int32_t sblocco_porte = 0;                  // 1: door release on, the buttons act
inline int32_t porte_aperte = 0;                   // 1: doors open for boarding
inline int32_t porte_chiuse = 0;                   // 1: doors closed and locked (door-lock lamp)
inline int32_t porte_chiuse_disegnato = -1;        // door-lock lamp last drawn on the desk; −1 forces a redraw
inline int32_t in_zona_porte = 0;                  // 1: the train is where doors may be opened
inline double tempo_fermo_porte_chiuse = 0;        // s standing at the stop with the doors expected but shut
inline double tempo_salita_passeggeri = 0;         // s of passenger exchange still to run
inline double tempo_chiusura_automatica = 0;       // s until door types 2 and 5 lock by themselves
// Private state of the door step, kept between frames.
inline int32_t apertura_comandata = 0;             // 1: an opening is in force this frame
inline int32_t apertura_da_fermo = 0;              // 1: doors of type 4 or 5 were opened at standstill
inline int32_t avviso_porte_dato = 0;              // 1: the door-side notice of this opening was shown
inline int32_t attesa_apertura_porte = 0;          // 1: the doors are expected to be opened now
inline double tempo_chiusura_porte = 0;            // s of the closing timer; 0 = not closing

// --- Signal aspects and the brake test -------------------------------------------------------------
inline std::array<int16_t, 4> aspetto_segnale{};   // lamps 1, 2, 3 of the signal evaluated; [3] 1 = programmed aspect
// Departure signals of the current station, four values each: the signal of track k = 1…5 at
// elements 4·(k − 1) … 4·(k − 1) + 3, lamps 1, 2, 3 and the fourth code (luce_partenza).
inline std::array<int16_t, 20> aspetti_segnali_partenza{};
inline int32_t segnale_partenza_assegnato = 0;     // 1 after the departure signals were assigned
inline std::array<int32_t, 6> aspetti_marmotte_stazione{};  // [1…5]: dwarf aspects of the station's tracks; 1 stop, 0 none
inline int32_t aspetto_marmotta_linea_1 = 0;       // lamp codes of the dwarf signal on the line; 1 = stop
inline int32_t aspetto_marmotta_linea_2 = 0;
inline int32_t marmotta_linea_aperta = 0;          // 1: the line dwarf ahead is latched open
inline int32_t prova_freno_eseguita = 0;           // 1 once a brake test has been completed
inline double timer_prova_freno = 0;               // s counted in the current brake-test state

// --- Speed supervision -----------------------------------------------------------------------------
inline int32_t velocita_ammessa = 0;               // km/h: speed in force, as shown
inline double fine_tolleranza_velocita = 0;        // s: end of the 10 s tolerance; 0 while within the limit
inline int32_t conteggio_segnali_gg = 0;           // signals counted for the 30 km/h rule
inline int32_t tipo_segnale_gg = 1;                // class of the signal being passed: 0 resets, 1 adds, 2 sets 1
inline int32_t stato_segnale_gg = 0;               // 0 idle, 1 signal armed, 2 train 50 m past it
inline int32_t posizione_segnale_gg = 0;           // m of the armed signal
inline int32_t zona_gg30 = 0;                      // m: start of the last 30 km/h zone found
inline double tetto_velocita_180 = 0;              // m/s: speed ceiling of cab-signal code 180
// Strictness level of the speed check, the one of the three menu items that is checked.
inline constexpr int32_t controllo_rigoroso = 0;       // v_rigoroso
inline constexpr int32_t controllo_tollerante = 1;     // v_tollerante (checked at start)
inline constexpr int32_t controllo_assente = 2;        // v_nessun_controllo
inline int32_t livello_controllo_velocita = controllo_tollerante;

// --- Cab signalling --------------------------------------------------------------------------------
inline int32_t rs_attiva = 0;                      // 1 while the cab-signal equipment is powered
inline int32_t codice_rs_linea = 0;                // code transmitted by the line at the train
inline int32_t codice_rs = -2;                     // code in force; −2 while the equipment is off
inline int32_t codice_rs_visualizzato = -2;        // code last drawn on the desk
inline int32_t codici_rs_mezzo = 0;                // equipment of the vehicle: 0 four codes, 9 full
inline int32_t allarme_rs = 0;                     // 0 quiet, 1 short tone, 2 alarm asking acknowledgement
inline int32_t rs_sovravelocita = 0;               // 0 none, 1 overspeed braking, 2 braking until re-armed
inline int32_t rs_spia_riconoscimento = 0;         // lamps of the three push-buttons
inline int32_t rs_spia_prericonoscimento = 0;
inline int32_t rs_spia_riarmo_freno = 0;
inline int32_t rs_spia_ripetizione_accesa = 0;     // 1 while cab signalling is active and on
inline int32_t rs_spia_supero_rosso = 0;           // 1 while active in the pass-at-danger mode
inline int32_t rs_reimposta = 0;                   // −1 after the train was placed: take the line code at once
inline double ora_cambio_codice_rs = 0;            // s: line code first differed from the code in force; 0 none
inline double ora_richiesta_riconoscimento = 1000000;    // s; 1,000,000 = none
inline double ora_riconoscimento = 1000000;              // s
inline double ora_richiesta_prericonoscimento = 1000000; // s; 1,000,000 or 1,111,111 = none
inline double ora_prericonoscimento = 1000000;           // s; 1,000,000 = none
inline double ora_prericonoscimento_codice_180 = 0;      // s of the last pre-acknowledgement under code 180
inline double fine_soppressione_rs = 0;            // s: end of a code suppression; 0 none
inline double velocita_limite_rs = 0;              // m/s: permitted speed of the code supervision
inline int32_t codice_rs_limite = 0;               // code whose ceiling still applies
inline double posizione_cambio_codice_rs = 0;      // m where the drawn code last changed

// --- Evaluation, line quantities, coupling and events read by the vehicles and the scenery --------
inline double penalita_arresto_brusco = 0;         // penalty of the last harsh stop
inline int32_t stato_taglio = 0;                   // uncoupling sequence state; 3 and above stop the stop checks
inline int32_t stato_aggancio = 0;                 // coupling manoeuvre state; 4 = coupling in progress
inline int32_t aggancio_previsto = 0;              // 1 while a coupling is due
inline int32_t aggancio_contatto = 0;              // 1 while the buffers touch the vehicles to couple
inline double forza_aggancio = 0;                  // N, signed: buffer or coupler force
inline double compressione_respingenti = 0;        // m of buffer overlap
inline int32_t consenso_supero_tipo_1 = 0;         // consent to pass a closed signal, valid from the next stop
inline double ritardo_consegna_chiusura = 0;       // s: delivery delay of a document after a sudden closure
inline int32_t stato_pl_senza_barriere = 0;        // 2 once the train slowed for an unguarded level crossing
inline int32_t progressiva_corrente = 0;           // m: kilometre chainage of metro_disegno
inline int32_t progressiva_decrescente = 0;        // 1 where the chainage decreases
inline int32_t velocita_linea = 0;                 // km/h: line speed 1,000 m ahead
inline double tensione_linea = 0;                  // V: catenary voltage at the train

// --- Scenario extra files (the part of each file name after route_train_, "" = none) -----------
inline std::array<std::string, 100> file_messaggi_scenario{};   // message N, 1…99
inline std::array<std::string, 100> file_immagini_scenario{};   // picture N, 1…99
inline std::array<std::string, 60> file_consegne_scenario{};    // document to hand over N, 1…59

// --- Cab signalling: the code points of the last computation (entries 1…20; 0 unused) -------------
inline constexpr int32_t massimo_punti_rs = 20;
inline std::array<int32_t, 21> posizioni_punti_rs{};      // m
inline std::array<int32_t, 21> codici_punti_rs{};         // code of the point
inline std::array<int32_t, 21> punti_rs_senza_segnale{};  // 0 a signal, 1 any other point
inline int32_t numero_punti_rs = 0;                       // entries used

// --- Train ahead: private state of its per-frame step ------------------------------------------
inline double punto_ricerca_treno_avanti = 0;             // m: search point walking back from its rear
inline int32_t lista_sfoltimento_treno_avanti = 1;        // 1…3: target list tidied at the next call
inline std::array<double, 4> marche_sfoltimento_treno_avanti{};  // [1…3]: running mark of each list, m

// --- Line quantities: catenary voltage ----------------------------------------------------------
inline double tensione_nominale_linea = 0;         // V: catenary voltage without the small fluctuation
inline double timer_fluttuazione_tensione = 0;     // s: countdown of the random outages of low-voltage class 3
inline double interruzione_linea = 0;              // s: line outage still to run (the vehicles count it down)
// State of the voltage model, kept between calls and across runs.
struct tipo_modello_tensione {
  double tensione_obiettivo = 0;      // V: where the modelled voltage drifts to
  double velocita_tensione = 0;       // V per m of run: rate of that drift
  double timer_calo_tensione = 0;     // s to the next dip, or to the end of the dip in course
  int32_t tensione_salvata = 0;       // V before the dip in course; 0 = no dip
  int32_t fluttuazione_attiva = 0;    // 1: the small fluctuation is added
  double fluttuazione = 0;            // V
  double fluttuazione_obiettivo = 0;  // V
  double velocita_fluttuazione = 0;   // V/s
  int32_t classe_linea_precedente = 0;
  int32_t livello_linea_precedente = 0;
};
inline tipo_modello_tensione modello_tensione;

// --- Driver evaluation --------------------------------------------------------------------------
inline double tempo_sovraccarico_condotta = 0;     // s running with the brake pipe overcharged
inline std::array<double, 2> tempo_penalita_banco{};  // s at the 300 s cap since the last point: [0] locomotives, [1] multiple units
inline std::array<double, 10> campioni_trazione{};     // N: the last ten |forza_trazione| samples, 0 newest
inline std::array<double, 10> ore_campioni_trazione{}; // s: their simulated times
inline double tempo_campione_trazione = 0;         // s since the last sample
inline int32_t pausa_controllo_strappi = 0;        // samples still to skip before the jerk test runs again

// --- Scenario events: private state of their handlers ---------------------------------------
inline int32_t messaggio_fine_corsa = 0;           // 1: the pending message's text ends the run instead of being shown
inline double ora_ripartenza_abusiva = 0;          // s since midnight: the train moved on after passing the closed signal
inline double punto_taglio = 0;                    // m: where the coupler link holds the locomotive while uncoupling
inline double ora_taglio = 0;                      // s since midnight (computer clock): time reference of the uncoupling

}  // namespace vardomix
