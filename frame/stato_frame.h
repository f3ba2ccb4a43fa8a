#pragma once
// Shared state of the program frame: the variables every subsystem reads and writes by name.
// One declaration per name in the whole program; others append their frame variables here.
// Flags are −1 (or 1 where stated) for true and 0 for false, as the program stores them.
#include <array>
#include <cstdint>
#include <string>

#include "frame/tipi_frame.h"
#include "platform/gdi.h"

namespace vardomix {

// --- Program, outer loop and run control -------------------------------------------------
inline std::string percorso_programma;           // program folder, cp1252, never ends in a separator
inline tabella_testi testi;                      // the text table, 1,202 flat entries (help\testi.dat)
inline std::string tipo_mezzo;                   // running vehicle: "444R", "646", "645", "TAF", "642"; "" leaves
inline std::string nome_percorso;                // route name of the scenario to load
inline std::string nome_treno;                   // train name of the scenario to load
inline int32_t richiesta_carica_scenario = -1;   // −1: the next pass of the outer loop loads a scenario
inline int32_t richiesta_scenario_salvato = 0;   // −1: the next pass restores a saved slot
inline int32_t scenario_caricato = 0;            // 1 once a scenario load has succeeded
inline int32_t esci_scenario = 0;                // 1: the running run procedure returns to the outer loop
inline bool fine_programma = false;              // never set by the program; start-up clears it
inline int32_t banco_presente = 0;               // −1 while the physical driver's desk is in use
inline int32_t layout_banco_completo = -1;       // −1 full on-screen desk, 0 the layout for the physical desk
inline int32_t pausa_attiva = 0;                 // −1 while the run is paused
inline int32_t richiesta_pausa = 0;              // set by scenario events: pause at the next frame
inline int32_t gara_attiva = 0;                  // −1 while the competition mode is on
inline int32_t istruzioni_visualizzate = 0;      // −1 while the text window shows the instructions
inline int32_t risultato_api = 0;                // scratch: result of drawing calls and message boxes
inline int32_t finestra_principale_top = 0;      // twips: last accepted top of the main window
inline int32_t finestra_principale_left = 0;     // twips: last accepted left of the main window

// --- Window layout and drawing scratch shared by the drawing code -------------------------
inline int32_t scostamento_vista = 0;            // px: vertical offset of the view ahead
inline int32_t altezza_scena = 297;              // px: height of the view above the desk
inline int32_t larghezza_area_documenti = 798;   // px: width of the document area
inline int32_t altezza_area_documenti = 0;       // px: height of the document area under its bar
inline RECT rettangolo_testo{};                  // px: rectangle handed to DrawTextA
inline RECT rettangolo_cartello_b{};             // px: second shared rectangle of the scene drawers
inline std::string testo_disegno;                // scratch text for DrawTextA
inline std::array<POINTAPI, 1000> punti_poligono{};   // px: shared point buffer for Polygon (sized generously)
inline std::array<POINTAPI, 1000> punti_polilinea{};  // px: shared point buffer for Polyline; x 10000 = no previous pole
inline double angolo_appoggio = 0;               // rad: scratch of the needle painters
inline int32_t ore_disegnate = -1;               // last hours drawn by the desk clock
inline int32_t minuti_disegnati = -1;            // last minutes drawn by the desk clock
inline int32_t secondi_disegnati = -1;           // last seconds drawn by the desk clock
inline int32_t cursore_y = 0;                    // px: mouse y over the main window or the panel
inline int32_t cursore_y_pressione = 0;          // px: mouse y at the last press (drag origin)
inline int32_t pressione_su_pannello = 0;        // −1: last press on the further-controls panel

// --- Driving options ---------------------------------------------------------------------
inline double regime_freno = 0;                  // brake-valve return: 0 none, 0.2 small, 0.26 large, 0.261 timed
inline double ultimo_controllo_freno = 0;        // s since midnight: last 5-second check of the brake model

// --- Train length, speed ceilings and penalty counters (start-up values; set again at each load)
inline double lunghezza_treno = 0;               // m: train length (consist computation)
inline double lunghezza_composizione = 0;        // m: consist length seen by the coupling logic
inline double tetto_velocita_290 = 0;            // speed ceiling of cab-signal code 290
inline double tetto_velocita_280 = 0;            // speed ceiling of cab-signal code 280
inline double tetto_velocita_270 = 0;            // speed ceiling of cab-signal code 270
inline double penalita_servizio = 0;             // service penalties
inline double errori_conduzione = 0;             // driving errors
inline double punti_penalita = 0;                // penalty points

// --- Train position and the simulated clock -----------------------------------------------
inline double posizione_treno = 0;               // m along the line
inline double velocita_treno = 0;                // m/s, signed (negative when running backwards)
inline double passo_tempo = 0;                   // s: time step of the frame the models integrate with
inline double passo_tempo_reale = 0;             // s: the measured step of the frame (the governor reads it)
inline double tick_precedente = 0;               // ms: tick count of the previous frame
inline double tick_secondi = 0;                  // s: tick count of this frame / 1000
inline double scala_tempo_suoni = 1.0;           // factor on the sound ticks' elapsed time; 1 every frame
inline double ora_simulata = 0;                  // s since midnight of the first day; not wrapped at 86,400
inline int32_t ore = 0;                          // hours 0…23 of the simulated clock
inline int32_t minuti = 0;                       // minutes 0…59 of the simulated clock
inline int32_t secondi = 0;                      // seconds 0…59 of the simulated clock

// --- Position references of the view (per frame) ------------------------------------------
inline int32_t posizione_treno_intera = 0;       // m: whole metres of posizione_treno (rounded down)
inline double frazione_metro = 0;                // m: posizione_treno − posizione_treno_intera, 0 ≤ f < 1
inline double spostamento_laterale_vista = 0;    // m: sideways shift of the eye inside a station
inline double distanza_inizio_stazione = 0;      // m: distance from the start of the current station
inline double distanza_fine_stazione = 0;        // m: distance to the end of the current station
inline double vista_x = 0;                       // m: eye point in the world plane
inline double vista_y = 0;                       // m
inline int32_t posizione_riferimento_vista = 0;  // m: whole metre of the reference point behind the eye
inline double riferimento_vista_x = 0;           // m: reference point
inline double riferimento_vista_y = 0;           // m
inline double direzione_vista_dx = 0;            // m: eye − reference point (+1e-10)
inline double direzione_vista_dy = 0;            // m
inline double pendenza_direzione_vista = 0;      // dy / dx
inline double angolo_vista = 0;                  // rad: heading of the view
inline double corda_direzione_vista = 10;        // m: distance of the reference point behind the eye (set by each vehicle)

// --- Frame-rate governor ------------------------------------------------------------------
inline int32_t fotogrammi_massimi = 70;          // frames/s: target frame rate of the animation menu
inline int32_t fotogrammi_contati = 0;           // frames counted in the current second
inline double tempo_conteggio_fotogrammi = 0;    // s: real time accumulated for that count
inline int32_t fotogrammi_al_secondo = 0;        // frames/s of the last completed second
inline int32_t fotogrammi_finestra = 0;          // frames in the current 0.3 s window
inline double tempo_finestra_fotogrammi = 0;     // s: real time accumulated in that window
inline int32_t fotogrammi_finestra_precedente = 0;  // frames of the last completed 0.3 s window
inline double ritardo_fotogramma = 0;            // loop passes of the busy wait, 0 … 10,000,000

// --- Built-in tables and constants of the start-up ----------------------------------------
inline std::array<int32_t, 1000> vertici_poligoni{};   // vertex counts for PolyPolygon, every entry 4
inline std::array<int32_t, 2000> vertici_polilinee{};  // vertex counts for PolyPolyline, every entry 2
inline int32_t distanza_visibilita = 1500;       // m: drawing range ahead of the train
inline int32_t distanza_ricerca_stazione = 1250; // m: a station becomes current this far ahead
inline double valore_passaggio_segnale = 1200.0; // signal-passing value (saved with the run state)

// --- Key bindings: one record per driver's command, rebuilt from the running vehicle's key
// file at the start of every run (carica_tasti, frame/tasti.h; the tag of each command in the
// file is in the comment).
inline tipo_tasto tasto_pausa;                           // (1)
inline tipo_tasto tasto_ridisegna_segnale;               // (2)
inline tipo_tasto tasto_pagina_precedente;               // (3)
inline tipo_tasto tasto_pagina_successiva;               // (4)
inline tipo_tasto tasto_mostra_fotogrammi;               // (5)
inline tipo_tasto tasto_mostra_penalita;                 // (6)
inline tipo_tasto tasto_mostra_pendenza;                 // (7)
inline tipo_tasto tasto_mostra_velocita_ammessa;         // (8)
inline tipo_tasto tasto_mostra_velocita_linea;           // (9)
inline tipo_tasto tasto_mostra_progressiva;              // (10)
inline tipo_tasto tasto_rs_modo_0;                       // (11)
inline tipo_tasto tasto_rs_modo_1;                       // (12)
inline tipo_tasto tasto_rs_modo_2;                       // (13)
inline tipo_tasto tasto_rs_riarmo_freno;                 // (14)
inline tipo_tasto tasto_rs_riconoscimento;               // (15)
inline tipo_tasto tasto_rs_prericonoscimento;            // (16)
inline tipo_tasto tasto_tromba;                          // (17)
inline tipo_tasto tasto_fischio;                         // (18)
inline tipo_tasto tasto_sabbiere;                        // (19)
inline tipo_tasto tasto_invertitore_zero;                // (20)
inline tipo_tasto tasto_invertitore_avanti;              // (21)
inline tipo_tasto tasto_invertitore_indietro;            // (22)
inline tipo_tasto tasto_freno_continuo_meno;             // (23)
inline tipo_tasto tasto_freno_continuo_piu;              // (24)
inline tipo_tasto tasto_freno_moderabile_meno;           // (25)
inline tipo_tasto tasto_freno_moderabile_piu;            // (26)
inline tipo_tasto tasto_combinazione_zero;               // (27)
inline tipo_tasto tasto_combinazione_2;                  // (28)
inline tipo_tasto tasto_combinazione_4;                  // (29)
inline tipo_tasto tasto_regolazione_su;                  // (30)
inline tipo_tasto tasto_regolazione_giu;                 // (31)
inline tipo_tasto tasto_indebolimento_campi_piu;         // (32)
inline tipo_tasto tasto_indebolimento_campi_meno;        // (33)
inline tipo_tasto tasto_interruttore_t1;                 // (34)
inline tipo_tasto tasto_interruttore_t2;                 // (35)
inline tipo_tasto tasto_interruttore_gs;                 // (36)
inline tipo_tasto tasto_interruttore_cd;                 // (37)
inline tipo_tasto tasto_rec_comando;                     // (38)
inline tipo_tasto tasto_ir_comando_apertura;             // (39)
inline tipo_tasto tasto_ir_comando_chiusura;             // (40)
inline tipo_tasto tasto_fari_bassi;                      // (41)
inline tipo_tasto tasto_fari_alti;                       // (42)
inline tipo_tasto tasto_altri_comandi;                   // (43)
inline tipo_tasto tasto_bipolare;                        // (44)
inline tipo_tasto tasto_interruttore_primo_alzamento;    // (45)
inline tipo_tasto tasto_freno_a_mano;                    // (46)
inline tipo_tasto tasto_esclusione_motori;               // (47)
inline tipo_tasto tasto_interruttore_vr;                 // (48)
inline tipo_tasto tasto_interruttore_cc;                 // (49)
inline tipo_tasto tasto_prova;                           // (50)
inline tipo_tasto tasto_combinazione_1;                  // (51)
inline tipo_tasto tasto_comando_manuale_piu;             // (52)
inline tipo_tasto tasto_comando_manuale_meno;            // (53)
inline tipo_tasto tasto_selettore_pmf;                   // (54)
inline tipo_tasto tasto_velocita_meno_bis;               // (60)
inline tipo_tasto tasto_coppia_automatica_meno;          // (61)
inline tipo_tasto tasto_coppia_manuale_meno;             // (62)
inline tipo_tasto tasto_coppia_manuale_piu;              // (63)
inline tipo_tasto tasto_coppia_automatica_piu;           // (64)
inline tipo_tasto tasto_velocita_piu;                    // (65)
inline tipo_tasto tasto_velocita_meno;                   // (66)
inline tipo_tasto tasto_roncola_passo;                   // (67)
inline tipo_tasto tasto_apertura_porte_sx;               // (70)
inline tipo_tasto tasto_apertura_porte_dx;               // (71)
inline tipo_tasto tasto_chiusura_porte_sx;               // (72)
inline tipo_tasto tasto_chiusura_porte_dx;               // (73)
inline tipo_tasto tasto_accensione;                      // (74)
inline tipo_tasto tasto_spegnimento;                     // (75)
inline tipo_tasto tasto_selezione_1;                     // (76)
inline tipo_tasto tasto_selezione_2;                     // (77)
inline tipo_tasto tasto_selezione_3;                     // (78)
inline tipo_tasto tasto_pulsante_c1;                     // (79)
inline tipo_tasto tasto_pulsante_c2;                     // (80)
inline tipo_tasto tasto_sblocco_porte;                   // (81)

// Hidden display switches of the secret functions: [0], [1] layout variants, [2] the
// speed-limit marker on the speedometer (1 = hidden).
inline std::array<int32_t, 3> visualizzazioni_nascoste{};

// --- Main window keyboard and mouse -----------------------------------------------------------
inline int32_t cursore_x = 0;                    // px: mouse x over the main window or the panel
inline std::array<int32_t, 3> funzioni_diagnostiche{};  // −1 on: 0 distance to the train ahead, 1 first-raising reservoir, 2 cab-signal speed mark
inline int32_t esito_finestra_orario = 0;        // time frame of the train-position menu: 0 waiting, 1 confirmed, 2 cancelled

}  // namespace vardomix
