#pragma once
// Shared state of the E.646 locomotive (its code also runs the E.645) that other subsystems
// set or read by name (the saved run state among them). Units: m, m/s, s, N, A, V, bar gauge;
// switches and flags 0/1 unless a comment says otherwise. The E.444R's shared names (air,
// brake, switches, traction) in vehicles/e444r/stato_e444r.h serve the E.646 as well.
#include "vehicles/stato_mezzi.h"
#include <array>
#include <cstdint>

#include "platform/gdi.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"

namespace vardomix {

// --- Master controller, reverser, field weakening -------------------------------------------
inline double leva_roncola = 0;                 // master-controller handle 0…1 of its full travel
inline int32_t tacca_roncola = 0;               // notch 0…60 at which the handle stands or was last snapped
inline int32_t tacca_roncola_precedente = 0;    // tacca_roncola at the start of the frame's handle step
inline double posizione_invertitore_646 = 0;    // reverser drum position −14, 0, +14
inline double posizione_invertitore_646_disegnata = 0;
inline int32_t aggruppamento_motori = 0;        // motor grouping in force: 0 series … 3 super-parallel
inline int32_t aggruppamento_motori_richiesto = 0;  // motor grouping being switched to
inline int32_t aggruppamento_motori_tacca = 0;  // motor grouping the notch asks for
inline int32_t transizione_aggruppamento = 0;   // 1 while a grouping transition runs
inline int32_t comando_roncola = 0;             // handle command held by a key or button, 0…7
inline int32_t moto_roncola = 0;                // 1 completing a move up, −1 settling down, 0 at rest
inline int32_t regime_roncola = 2;              // handle speed mode 1…4
inline double tempo_regime_roncola = 0;         // s left of the display of a new speed mode
inline int32_t tasto_roncola_passo_premuto = 0; // 1 while the speed-mode key is down
inline double nottolino_roncola = 0;            // rad: handle latch, 0 down, 0.2 lifted (turns the grip)
inline double spinta_roncola = 0;               // px: handle pushed in, 0 or 3 (the combination button)
inline double leva_roncola_disegnata = -1;      // handle position last drawn; −1 forces a redraw
inline double velocita_salita_roncola = 0;      // travel per s of the handle raising
inline double velocita_discesa_roncola = 0;     // travel per s of the handle lowering
inline int32_t roncola_in_discesa = 0;          // 1 while command 4 lowers the handle
inline int32_t richiesta_suono_roncola_s = 0;   // one-shot requests of the handle sounds
inline int32_t richiesta_suono_roncola_a = 0;
inline int32_t richiesta_suono_roncola_fcne = 0;
inline int32_t richiesta_suono_roncola_rbc = 0;
inline int32_t richiesta_suono_roncola_fi = 0;
inline int32_t richiesta_suono_roncola_fcsa = 0;
inline int32_t richiesta_suono_roncola_r2 = 0;  // the speed-mode click loaded by its key waits to be played
inline int32_t tacca_suono_precedente = 0;      // notch last sounded

// --- Breaker, REC, desk power --------------------------------------------------------------
inline int32_t armamento_ir = 0;                // breaker closing: 0 idle, 1 requested, 2 armed
inline int32_t ir_chiuso_sotto_tensione = 0;    // breaker closed with the line voltage on
inline int32_t ausiliari_alimentati = 0;        // auxiliaries powered by the line
inline int32_t interruttore_s = 0;              // desk button S
inline int32_t pulsante_reset_spie_rmx = 0;     // relay-lamp reset (1 while held)
inline double corsa_fischio = 0;                // px 0…14: whistle handle travel

// --- Combination drum (CEM) and the grouping lamps ---------------------------------------
inline int32_t posizione_cem = 1;               // drum position 1…64
inline int32_t posizione_cem_suono = 1;         // position the drum is seen and heard at
inline int32_t posizione_cem_suonata = 1;       // position last sounded
inline int32_t posizione_cem_obiettivo = 1;     // position the drum turns back to
inline int32_t cem_in_movimento = 0;            // 1 while the drum is turning (no grouping change)
inline int32_t elettrovalvola_cem_sx = 0;       // panel valve buttons, 1 while pressed
inline int32_t elettrovalvola_cem_dx = 0;
inline int32_t spia_serie = 0;                  // grouping lamps
inline int32_t spia_serie_parallelo = 0;
inline int32_t spia_parallelo = 0;
inline int32_t spia_super_parallelo = 0;
inline int32_t spia_serie_disegnata = -1;
// Maximum-current relay lamps (1 tripped): general and per group of three motors.
inline int32_t spia_rmx_generale = 0;
inline int32_t spia_rmx_123 = 0;
inline int32_t spia_rmx_456 = 0;
inline int32_t spia_rmx_789 = 0;
inline int32_t spia_rmx_101112 = 0;

// --- Traction ----------------------------------------------------------------------------
inline double soglia_corrente_rele_esclusione = 550;  // A: relay threshold with motors cut out
inline double caduta_corrente_slittamento_rele = 0;   // A: current dip of slipping motors seen by the relays
inline int32_t trazione_opposta_segnalata = 0;        // 1 once traction against the motion was charged
inline int32_t avviamento_brusco = 0;                 // 1 after a harsh start (the stop evaluation reads it)

// --- Line and pantographs ------------------------------------------------------------------
inline double durata_interruzione_tensione = 0;  // s of supply outage left
inline int32_t interruzione_tensione_eseguita = 0;  // 1: the current outage object has fired

// --- Auxiliaries, battery, compressors --------------------------------------------------
inline double corrente_servizi_ausiliari_disegnata = -1;
inline int32_t regolatore_compressori = 0;       // governor: 1 below 8.4 bar, 0 above 9.5 bar
inline double coefficiente_perdite_aria = 0;     // air-leak coefficient of the scenario

// --- Adhesion and wheel slip ---------------------------------------------------------------
inline int32_t asse_slittante = 1;               // axle last chosen to slip, 1…6
inline double velocita_slittamento = 0;          // m/s shown on the speedometer over the train speed
inline double velocita_slittamento_obiettivo = 0;
inline double calo_corrente_slittamento = 0;     // A: current drop of the slipping motors (ammeter)
inline double calo_corrente_differenziale = 0;   // A
inline double calo_corrente_amperometro = 0;     // A
inline int32_t pulsante_v_disegnato = -1;
inline double accumulo_slittamento = 0;
inline int32_t suono_sl_nota_attivo = 0;         // 1 while the slip note sounds

// --- Brake -------------------------------------------------------------------------------
inline int32_t freno_alta_velocita = 0;          // −1 while the high-speed brake factor is selected
inline int32_t pattinamento_con_trazione = 0;    // 1 in a step where traction locked the braked wheels
inline double fattore_freno_alta_velocita = 0;   // brake factor by speed, 0.7…1
inline double frazione_moderabile_cilindri = 0;  // 0…1: straight-air application of the cylinders
inline double frazione_moderabile_comandata = 0; // 0…1: its fast follower (the air sounds)

// --- Desk and further-controls panel positions (cab layout file; (0, 0) = not on the desk) ---
inline POINTAPI posizione_amperometro_ausiliari{0, 0};  // desk: auxiliaries ammeter pivot
inline POINTAPI posizione_cem_disco{0, 0};
inline POINTAPI posizione_cem_eletrovalvalvola_sx{0, 0};
inline POINTAPI posizione_cem_eletrovalvalvola_dx{0, 0};
// Desk positions of the elements only the E.646 has (main window pixels, top-left corners).
inline POINTAPI posizione_pulsante_c2{0, 0};                  // button row: C2
inline POINTAPI posizione_pulsante_s{0, 0};                   // button row: S
inline POINTAPI posizione_spia_serie{0, 0};                   // grouping lamps
inline POINTAPI posizione_spia_serie_parallelo{0, 0};
inline POINTAPI posizione_spia_parallelo{0, 0};
inline POINTAPI posizione_spia_super_parallelo{0, 0};
inline POINTAPI posizione_spia_rmx_generale{0, 0};            // relay lamps
inline POINTAPI posizione_spia_rmx_123{0, 0};
inline POINTAPI posizione_spia_rmx_456{0, 0};
inline POINTAPI posizione_spia_rmx_789{0, 0};
inline POINTAPI posizione_spia_rmx_101112{0, 0};
inline POINTAPI posizione_spia_rmx_differenziale{0, 0};
inline POINTAPI posizione_spia_rmx_rec{0, 0};
inline POINTAPI posizione_pulsante_reset_spie_rmx{0, 0};
inline POINTAPI posizione_roncola_perno{0, 0};                // controller handle pivot
inline POINTAPI posizione_roncola_semicerchio{0, 0};          // controller semicircle plate
inline POINTAPI posizione_indebolimenti_campo_pc{0, 0};       // field-weakening lamps PC, 1…5
inline POINTAPI posizione_indebolimenti_campo_1{0, 0};
inline POINTAPI posizione_indebolimenti_campo_2{0, 0};
inline POINTAPI posizione_indebolimenti_campo_3{0, 0};
inline POINTAPI posizione_indebolimenti_campo_4{0, 0};
inline POINTAPI posizione_indebolimenti_campo_5{0, 0};
// Last-drawn copies of the E.646 desk's own lamps and buttons (−1 forces the next drawing).
inline int32_t pulsante_c2_disegnato = -1;
inline int32_t interruttore_s_disegnato = -1;
inline int32_t spia_serie_parallelo_disegnata = -1;
inline int32_t spia_parallelo_disegnata = -1;
inline int32_t spia_super_parallelo_disegnata = -1;
inline int32_t spia_rmx_generale_disegnata = -1;
inline int32_t spia_rmx_123_disegnata = -1;
inline int32_t spia_rmx_456_disegnata = -1;
inline int32_t spia_rmx_789_disegnata = -1;
inline int32_t spia_rmx_101112_disegnata = -1;
inline int32_t pulsante_reset_spie_rmx_disegnato = 0;
inline int32_t spie_indebolimento_accese = 0;     // 1: the lamp of the current field-weakening step is lit
inline int32_t spie_indebolimento_disegnate = -1;
inline int32_t ridisegna_roncola = 0;             // 1: the controller-handle area must be repainted
// Instrument colours only the E.646 desk draws.
inline tipo_colore_strumento colore_amperometro_ausiliari_lancetta;
inline tipo_colore_strumento colore_roncola_barra_fondo;
inline tipo_colore_strumento colore_roncola_barra_bordo;
inline tipo_colore_strumento colore_roncola_maniglia_fondo;
inline tipo_colore_strumento colore_roncola_maniglia_bordo;
inline tipo_colore_strumento colore_roncola_maniglia_perno;
inline tipo_colore_strumento colore_roncola_puntone_combinazione;
inline tipo_colore_strumento colore_roncola_pulsante_combinazione;
inline tipo_colore_strumento colore_roncola_puntone_esclusione;

// --- Sound tick ----------------------------------------------------------------------------
inline int32_t scatti_tacca_pendenti = 0;        // contactor clicks still owed after a grouping change
inline double tacca_roncola_suonata = 0;         // tacca_roncola as the last sound tick handled it

// --- The E.646's private record: values its procedures keep between calls --------------------
// Each procedure owns its fields. Zero at program start, never reset as a whole.
struct tipo_trazione_e646 {  // the traction circuit's own values (the E.645 keeps its own copy)
  double tempo_tensione_bassa = 0;         // s below 1600 V with a pantograph switch on
  double ora_caduta_rele_tensione = -1000; // s (wall clock) of the last line-relay drop
  int32_t tacca_reostato = 0;              // rheostat step of the current formula
  double ora_inizio_transizione = 0;       // s (wall clock) at which the transition began
  double tempo_apertura_marcia_inversa = 0;  // s since a reverse-running trip (> 0.5 running)
};

struct tipo_e646 {
  // Handles
  double ora_comando_chiusura_ir = 0;   // s (wall clock): last frame the close button was up
  double tempo_sovraccarica = 0;        // s the brake valve was held above 5.27 bar
  int32_t passo_roncola_armato = 0;
  int32_t roncola_ferma = 0;
  int32_t passo_roncola_in_corso = 0;
  int32_t roncola_moto_suonato = 0;
  int32_t roncola_fuori_tacca = 0;
  int32_t roncola_fine_corsa = 0;
  int32_t roncola_discesa_comando_4 = 0;
  // Pantographs and line
  double resistenza_linea = 0;
  int32_t resistenza_linea_da_tratto = 0;
  int32_t classe_arco_linea = 0;
  double corrente_linea_filtrata = 0;
  int32_t pantografi_fuori_linea = 0;
  int32_t arco_neutro_innescato = 0;
  int32_t avviso_neutro_dato = 0;
  int32_t arco_oggetto_innescato = 0;
  double attesa_arco = 0;
  double calo_tensione_arco = 0;
  int32_t messaggio_linea = 0;
  int32_t penalita_ponte_neutro_data = 0;
  int32_t ponte_neutro = 0;
  double posizione_esame_pantografi = 0;
  int32_t pulsante_v_a_ir_aperto = 0;
  int32_t compressori_a_ir_aperto = 0;
  int32_t due_pantografi_in_linea = 0;
  // Auxiliaries, battery, compressors
  double corrente_ausiliari_obiettivo = 0;
  double avviamento_pulsante_v = 0;
  double avviamento_compressore_1 = 0;
  double avviamento_compressore_2 = 0;
  double flusso_condotta_principale = 0;
  double corrente_carichi_batterie = 0;
  double tempo_pulsante_v = 0;
  // Combination drum and the once-per-second checks
  double ora_passo_cem_a_mano = 0;      // s (wall clock)
  double ora_cem_manovrato = 0;         // s (wall clock)
  int32_t passo_cem_eseguito = 0;
  int32_t cem_manovrato = 0;
  int32_t tick_passo_cem_automatico = 0;  // ms (tick counter)
  int32_t tick_anticipo_cem = 0;          // ms (tick counter)
  int32_t anticipo_cem = 0;               // −4…4
  double tempo_controlli = 0;
  // Adhesion: the slip windows run on the simulated clock, so a pause or midnight never
  // counts as slipping or sanding time.
  int32_t tentativi_asse_a = 0;
  int32_t asse_estratto = 0;
  int32_t tentativi_asse_b = 0;
  double ora_inizio_sabbiatura = 0;     // s (simulated)
  double ora_inizio_slittamento = 0;    // s (simulated)
  int32_t ruota_tachimetro_accelera = 0;
  // Traction (the E.646's own copy)
  tipo_trazione_e646 trazione;
  // Motion and brake
  double velocita_precedente = 0;
  double resistenza_aggancio = 0;
  double pressione_cilindri_diretta_precedente = 0;
  double riempimento_cilindri_treno = 0;
  double riempimento_cilindri_treno_precedente = 0;
  double ora_penalita_antislittante = 0;
  // Shut-down checks
  double tempo_condizioni_stazionamento = 0;
  int32_t condizioni_stazionamento_mancanti = 0;
  double tempo_condizioni_cambio_banco = 0;
  // Panel
  double angolo_cem = 0;
};
inline tipo_e646 e646;

}  // namespace vardomix
