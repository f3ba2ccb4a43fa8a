#pragma once
// Shared state of the TAF multiple unit that other subsystems set or read by name (the saved
// run state among them), and the unit's private model record stato_taf. Names shared with the
// locomotives (brake pipe, reservoirs, switches, pantograph cylinders …) live in
// vehicles/e444r/stato_e444r.h and are used by the TAF as they stand. Flags here hold 1 for
// true and 0 for false.
#include "vehicles/stato_mezzi.h"
#include <array>
#include <cstdint>

#include "platform/gdi.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"

namespace vardomix {

// --- Traction and electric brake -------------------------------------------------------------
inline double forza_trazione_totale = 0;       // N: demanded total effort, signed (negative = electric braking)
inline double forza_trazione_unita_1 = 0;      // N: effort of motor unit 1
inline double forza_trazione_unita_2 = 0;      // N: effort of motor unit 2
inline int32_t frenatura_elettrica_attiva = 0; // 1 while the electric brake is active
inline double corrente_impostata = 0;          // A: set current of the automatic regulation
inline int32_t velocita_impostata = 0;         // km/h: set speed of the automatic regulation, 0…140
inline double leva_coppia_manuale = 0;         // manual torque lever 0…1
inline double leva_coppia_manuale_disegnata = -1;  // its value last drawn; −1 forces a redraw

inline double leva_coppia_automatica = 0;            // automatic torque lever 0…1
inline double leva_coppia_automatica_disegnata = -1; // its value last drawn
inline double leva_velocita = 0.712;                 // speed lever 0…1, springs back to 0.712
inline double leva_velocita_disegnata = -2;          // its value last drawn
inline double velocita_leva_coppia_automatica = 0;
inline double velocita_leva_velocita = 0;            // 1e-6: held at its target
inline double leva_coppia_automatica_presa = 0;
inline double leva_velocita_presa = 0;               // −123456: the key that stops at 0.4
inline double corsa_leva_coppia_automatica = 50;
inline double corsa_leva_velocita = 30;
inline int32_t zona_leva_velocita = 2;               // 0…3
inline int32_t zona_leva_velocita_precedente = 2;
inline int32_t zona_leva_velocita_suonata = 2;
inline double ora_cambio_zona_leva_velocita = 0;     // s since midnight (wall clock)
inline double ora_ripetizione_leva_velocita = 0;     // s since midnight
inline int32_t blocco_zona_leva_velocita = 0;        // 1 after zone 0 until zone 2
inline double leva_coppia_manuale_suono = 0;         // copies the lever sounds compare
inline double leva_coppia_manuale_suono_precedente = 0;
inline double leva_coppia_automatica_suono = 0;
inline double leva_coppia_automatica_suono_precedente = 0;

inline int32_t trazione_esclusa_freno = 0;  // traction cut by the automatic brake
inline int32_t blocco_trazione_leve = 0;    // latch: cleared with both levers at rest and no effort
inline int32_t leva_in_comando = 0;         // 0 none, 1 manual lever, 2 automatic lever
inline int32_t unita_motrice_1_attiva = 1;  // motor unit in service
inline int32_t unita_motrice_2_attiva = 1;
inline int32_t unita_motrice_1_guasta = 0;  // cut out by a fault
inline int32_t unita_motrice_2_guasta = 0;
inline int32_t freno_elettrico_escluso = 0;           // electric brake cut out (scenario or monitor)
inline int32_t freno_elettrico_escluso_scenario = 0;  // the scenario's lock on it
inline double tempo_guasto_unita = 0;                 // s to the next random motor-unit failure
inline double tempo_slittamento_1 = 0;  // s: weighted time unit 1 pulled near the adhesion limit
inline double tempo_slittamento_2 = 15; // s: the same for unit 2, started 15 s apart
inline double forza_frenante_motrice = 0;    // N: brake force on the bogie of motor unit 1
inline double forza_frenante_motrice_2 = 0;  // N: on the bogie of motor unit 2
inline int32_t trazione_contro_marcia = 0;   // 1 while a locomotive pulls against the motion (never set by the TAF)

// --- Line and pantographs ----------------------------------------------------------------------
inline double tensione_linea_2 = 0;                       // V at pantograph 2
inline double tensione_voltmetro_2 = 0;                   // V: second line voltmeter (start value)
inline double tensione_voltmetro_2_disegnata = -1;
inline double tensione_voltmetro_digitale = 0;            // V: digital read-out, follows pantograph 2
inline double tensione_voltmetro_digitale_disegnata = -1;
inline int32_t pantografi_chiusura_ir = 0;                // t1 + 2 × t2 when the breaker last closed

// --- Power-on sequence and desk ------------------------------------------------------------------
inline int32_t sequenza_accensione = 0;          // 1 while the on-board power-on sequence runs
inline double durata_sequenza_accensione = 0;    // s left of the sequence
inline double attesa_sequenza_accensione = 0;    // s: pause counted down before the remaining time
inline double tempo_da_accensione = 100;         // s since the batteries were switched on
inline double tempo_accensione_monitor = 100;    // s counted for the desk monitors (negative: waiting)
inline int32_t carica_con_due_compressori = 0;   // 1: the next main-reservoir charge uses both compressors
inline int32_t interruttore_accensione = 0;      // power-on push button, 1 while held
inline int32_t interruttore_spegnimento = 0;     // power-off push button, 1 while held

// --- Air ---------------------------------------------------------------------------------------
inline int32_t sospensioni_alimentate = 0;            // 1 while the air suspensions are supplied
inline double comando_freno_moderabile = 0;           // straight-air command 0…1
inline double comando_freno_moderabile_ritardato = 0;
inline double aria_cilindri = 0;                      // cylinder air demand
inline double aria_cilindri_precedente = 0;
inline int32_t spia_freno_a_molla = 0;                // spring-brake lamp

// --- Doors -------------------------------------------------------------------------------------
inline int32_t pulsante_apertura_porte_sx_tasto = 0;  // 1 while held by its key
inline int32_t pulsante_apertura_porte_dx_tasto = 0;
inline int32_t pulsante_apertura_porte_sx_mouse = 0;  // 1 while held by the mouse
inline int32_t pulsante_apertura_porte_dx_mouse = 0;

// --- Left monitor ------------------------------------------------------------------------------
inline int32_t pagina_monitor_sx = 1;           // page selected 1…3
inline int32_t pagina_monitor_sx_mostrata = 1;  // page shown (0 blank)
inline int32_t pagina_monitor_sx_precedente = 1;
inline double ora_comando_monitor_sx = 0;       // s since midnight of the last monitor action

// --- Desk switches and the second unit's brake -------------------------------------------------
inline int32_t interruttore_bipolare = 0;         // battery bipolar switch 0/1
inline int32_t interruttore_prova_lampade = 0;    // lamp-test switch 0/1
inline int32_t interruttore_freno_a_molla = 0;    // spring-brake switch 0/1
inline double pressione_cilindri_treno_2 = 0;     // bar: trailer-group cylinders
inline double pressione_manometro_cilindri_2 = 0; // bar: second cylinder gauge
inline double pressione_manometro_cilindri_2_disegnata = -1;

// --- Drawn values of the desk read-outs (the painters compare with them) -----------------------
inline double forza_trazione_unita_disegnata = -1;
inline double forza_trazione_totale_disegnata = -1;
inline double corrente_impostata_disegnata = -1;
inline int32_t velocita_impostata_disegnata = -1;

// --- Desk layout of the TAF (cab layout file and desk pictures); (0, 0) = not on this desk ----
inline POINTAPI posizione_sensore_f1{0, 0};  // page keys of the left monitor
inline POINTAPI posizione_sensore_f2{0, 0};
inline POINTAPI posizione_sensore_f3{0, 0};
inline std::array<POINTAPI, 5> posizioni_casella_attivazione{};  // tick boxes 1…4 of the monitor
inline POINTAPI posizione_chilonewton{0, 0};                 // tractive-effort gauge
inline POINTAPI posizione_corrente_impostata{0, 0};          // set-current read-out
inline POINTAPI posizione_velocita_impostata{0, 0};          // set-speed read-out
inline POINTAPI posizione_voltmetro_linea_digitale{0, 0};    // digital line voltmeter
inline int32_t leva_coppia_automatica_x = 0, leva_coppia_automatica_y = 0;  // px: lever tracks
inline int32_t leva_velocita_x = 0, leva_velocita_y = 0;

inline int32_t leva_coppia_automatica_y_min = 0, leva_coppia_automatica_y_max = 0;
inline int32_t leva_velocita_y_min = 0, leva_velocita_y_max = 0;
// Sizes of the desk pictures the mouse boxes use, px (set by the desk loader).
inline POINTAPI dimensione_leva_coppia_manuale{0, 0};
inline POINTAPI dimensione_leva_coppia_automatica{0, 0};
inline POINTAPI dimensione_leva_velocita{0, 0};
inline POINTAPI dimensione_leva_invertitore{0, 0};
inline POINTAPI dimensione_casella_attivazione{0, 0};

// Further desk elements of the TAF's layout file; (0, 0) = not on this desk.
inline POINTAPI posizione_spia_freno_a_molla{0, 0};
inline POINTAPI posizione_spia_attesa{0, 0};
inline POINTAPI posizione_interruttore_accensione{0, 0};   // panel px
inline POINTAPI posizione_interruttore_spegnimento{0, 0};  // panel px
inline POINTAPI posizione_monitor_sx{0, 0};                // top-left corners of the two screens
inline POINTAPI posizione_monitor_dx{0, 0};
// Desk colours the TAF reads besides the locomotives' ones.
inline tipo_colore_strumento colore_chilonewton_lancetta;
inline tipo_colore_strumento colore_chilonewton_forza_impostata;
inline tipo_colore_strumento colore_velocita_impostata;
inline tipo_colore_strumento colore_corrente_impostata;
// Desk drawing state.
inline double forza_trazione_mostrata = 0;       // N: the kN needle, lagging behind the effort
inline int32_t schermo_dx_assente = 0;           // 1: no per-step pages, the text scrolls in
inline int32_t passo_avvio_schermo_dx = 0;       // right monitor's start-up step
inline int32_t passo_avvio_schermo_dx_disegnato = -1;
inline double tempo_passo_schermo_dx = 0;        // s into the current step
inline double intervallo_passo_schermo_dx = 1;   // s: length of the current step
inline int32_t pagina_monitor_sx_disegnata = -1; // page last pasted on the left monitor
inline int32_t interruttore_bipolare_disegnato = -1;
inline int32_t interruttore_spegnimento_disegnato = -1;
inline int32_t interruttore_accensione_disegnato = -1;
inline int32_t pulsante_primo_alzamento_disegnato = -1;
// Values last drawn of the TAF's own desk elements (−1 forces a redraw): the door-opening
// buttons as held by the mouse and by the key, the spring-brake and waiting lamps.
inline int32_t pulsante_apertura_porte_sx_mouse_disegnato = -1;
inline int32_t pulsante_apertura_porte_sx_tasto_disegnato = -1;
inline int32_t pulsante_apertura_porte_dx_mouse_disegnato = -1;
inline int32_t pulsante_apertura_porte_dx_tasto_disegnato = -1;
inline int32_t spia_freno_a_molla_disegnata = -1;
inline int32_t sequenza_accensione_disegnata = -1;

// Physical-desk channels of the TAF's own tags (the shared ones are in desk_link/).
inline int32_t canale_taf_i50 = 0, canale_taf_i51 = 0;
inline int32_t canale_taf_i60 = 0, canale_taf_i61 = 0, canale_taf_i62 = 0, canale_taf_i63 = 0, canale_taf_i64 = 0;
inline int32_t canale_taf_i110 = 0, canale_taf_i111 = 0;
inline int32_t canale_taf_p30 = 0, canale_taf_p28 = 0, canale_taf_p32 = 0;

// The TAF's private model state.
struct tipo_taf {
  // Pantographs and line.
  double resistenza_linea = 0;           // Ω (an exponent before it is worked out)
  int32_t resistenza_da_tensione = 0;    // 1: the resistance follows the line voltage
  int32_t classe_catenaria = 0;          // 0…3
  double corrente_linea_filtrata = 0;    // A
  double posizione_pantografi_esaminata = 0;  // m
  int32_t ingresso_tratto_neutro_valutato = 0;
  int32_t avviso_tratto_neutro_dato = 0;
  int32_t messaggio_pantografi = 0;      // 0, 200, 201, 202, 203
  int32_t arco_sezione_pantografo_1 = 0;
  int32_t arco_sezione_pantografo_2 = 0;
  double tempo_arco_pantografo_1 = 0;    // s
  double tempo_arco_pantografo_2 = 0;
  double caduta_arco_pantografo_1 = 0;   // V
  double caduta_arco_pantografo_2 = 0;
  // Battery.
  double carico_batterie = 0;            // A at 24 V
  double tensione_sorgente_batterie = 0; // V
  double resistenza_carico_batterie = 0; // Ω
  double resistenza_interna_batterie = 0;
  double corrente_batterie_obiettivo = 0;
  // Adhesion.
  double inizio_sabbiatura_1 = 0;        // s since midnight
  double inizio_sabbiatura_2 = 0;
  int32_t slittamento_doppio_contato = 0;
  // Motion and tasks.
  double velocita_precedente = 0;
  double resistenza_aggancio = 0;
  double tempo_stazionamento = 0;
  double tempo_cambio_banco = 0;
  // Handles.
  double tempo_sovraccarico = 10;        // s held in the overcharge
  double freno_a_molla = 0;              // spring-brake application 0…1
  double ora_cambio_pagina_monitor = 0;  // s since midnight
  // Traction (index 0 unit 1, 1 unit 2).
  std::array<double, 2> tempo_sforzo_attivo{};
  std::array<double, 2> tempo_da_riduzione{};
  std::array<double, 2> sforzo_precedente{};
  std::array<int32_t, 2> stato_antislittamento{};
  std::array<double, 2> limite_antislittamento{};
  std::array<double, 2> tempo_antislittamento{};
  double soglia_regolazione = 0;
  int32_t scarto_superato = 0;
  double sforzo_regolazione = 0;
  // Pneumatic brake.
  double obiettivo_barilotto = 0;
  double flusso_condotta = 0;
  double flusso_volume_b = 0;
  double massa_frenata = 0;
  double forza_automatico_motori = 0;
  double forza_automatico_portanti = 0;
  double forza_moderabile_motori = 0;
  double forza_moderabile_portanti = 0;
  double pressione_moderabile_motori = 0;
  double pressione_moderabile_portanti = 0;
  double forza_frenante_aggiuntiva_precedente = 0;
  double forza_freno_a_molla = 0;
  double ora_sostituzione_freno_elettrico = -1000;  // s since midnight
  double forza_frenante_filtrata = 0;
  double ora_forza_frenante_nulla = 0;
  // Power-on.
  double ora_pulsanti_accensione = 0;    // s since midnight
  double ora_pulsante_chiusura_ir = 0;
  // Sounds (they keep their values from one run to the next).
  int32_t tick_suoni = 0;                     // ms: tick count of the last sound tick that worked
  double pressione_rubinetto_suono = 5;       // bar: slewed copy of the brake valve, never below 4
  double volume_batterie_obiettivo = -5000, frequenza_batterie_obiettivo = 0;  // battery hum targets
  double volume_batterie = -5000, frequenza_batterie = 0;                      // battery hum now
  double volume_batterie_impostato = -5000, frequenza_batterie_impostata = 0;  // at the previous tick
  int32_t posizione_scrittura_motori = 0;     // byte offset of the next motor block
  double fase_voce_1 = 0, fase_voce_2 = 0, fase_ronzio = 0;  // rad, never wrapped
  double ampiezza_motori = 0;                 // master amplitude of the two voices
  double ampiezza_2_voce_1 = 0, ampiezza_1_voce_1 = 0, ampiezza_mezza_voce_1 = 0;
  double ampiezza_2_voce_2 = 0, ampiezza_1_voce_2 = 0, ampiezza_mezza_voce_2 = 0;
  double ampiezza_ronzio = 0;
  double guadagno_slittamento = 1;            // 0.1…1
  double frequenza_ronzio = 605;              // Hz, 474…605
  int32_t ronzio_alto = 0;                    // 1 once past 60 km/h, 0 again below 59
  double ora_cambio_senso_marcia = 0;         // s since midnight (wall clock)
  int32_t senso_marcia_suono = 0;
  double pressione_suono_freno = 0;           // bar: reference pressure of the air sounds
  double ora_intervento_rs = 0;               // s of simulated time; 0 = none
  int32_t scambio_da_suonare = 0;
  int32_t giunzioni_1_attive = 0, giunzioni_2_attive = 0;
  int32_t giunzioni_1_continue = 0, giunzioni_2_continue = 0;
  std::array<double, 5> colpi_giunzioni_1{}, colpi_giunzioni_2{};  // m, elements 2…4; 0 = played
  double frequenza_giunzioni_1 = 0, frequenza_giunzioni_2 = 0;      // Hz
  double fine_giunzioni_1 = 0, fine_giunzioni_2 = 0;                // m; 0 = none
};
inline tipo_taf stato_taf;

}  // namespace vardomix
