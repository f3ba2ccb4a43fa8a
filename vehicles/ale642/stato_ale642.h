#pragma once
// Shared state of the ALe 642 multiple unit that other subsystems set or read by name. The
// unit's private model state lives in its own record; others append here.
#include "vehicles/stato_mezzi.h"
#include <array>
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

// Set by the consist computation from the chosen consist line.
inline int32_t variante_682 = 0;                  // 1: driven from the semi-pilot trailer
inline int32_t commutatore_ce = 0;                // CE switch; 0 with the 682 variant
inline int32_t commutatore_ce_precedente = 0;     // its value last drawn
inline int32_t suono_gs_sotto_carico = 0;         // −1: the converter sound's state is not yet known
inline double posizione_relativa_pantografo_1 = 0;  // m from the train head (negative = behind)
inline double posizione_relativa_pantografo_2 = 0;
inline double posizione_relativa_pantografo_3 = 0;  // second group; 0 when there is none
inline double posizione_relativa_pantografo_4 = 0;
inline int32_t motrici_gruppo_di_testa = 0;       // motor cars in the leading group
inline int32_t posizione_seconda_motrice = 0;     // 2 + the "Sp" before the second motor car

// --- ALe 642 desk and further-controls panel positions (cab layout file), pixels of the main
// window or of the panel; (0, 0) = not on this desk.
inline POINTAPI posizione_pulsante_prova_blocco_porte{0, 0};       // door-lock test button
inline POINTAPI posizione_pulsante_dx_prova_blocco_porte{0, 0};    // right door-lock test button
inline POINTAPI posizione_interruttore_porte{0, 0};                // door switch
inline POINTAPI posizione_interruttore_freno_a_molla{0, 0};        // spring brake switch
inline POINTAPI posizione_commutatore_motori{0, 0};                // motor selector
inline POINTAPI posizione_selettore_corrente_avviamento{0, 0};     // starting-current selector
inline POINTAPI posizione_interruttore_frenatura_elettrica{0, 0};  // electric brake switch (panel)
inline POINTAPI posizione_commutatore_kc{0, 0};                    // KC switch (panel)
inline POINTAPI posizione_commutatore_ce{0, 0};                    // CE switch (panel)
inline POINTAPI posizione_commutatore_schl{0, 0};                  // SCHL switch (panel)
inline POINTAPI posizione_commutatore_schm{0, 0};                  // SCHM switch (panel)
inline POINTAPI posizione_pilota_bipolare{0, 0};                   // battery switch, semi-pilot trailer's panel
inline POINTAPI posizione_pilota_interruttore_primo_alzamento{0, 0}; // first-raising compressor switch, pilot panel
inline POINTAPI posizione_pilota_interruttore_frenatura_elettrica{0, 0}; // electric brake switch, pilot panel
inline POINTAPI posizione_pilota_commutatore_kc{0, 0};             // KC switch, pilot panel
inline POINTAPI posizione_pilota_commutatore_schl{0, 0};           // SCHL switch, pilot panel
inline POINTAPI posizione_pilota_commutatore_schm{0, 0};           // SCHM switch, pilot panel
inline POINTAPI posizione_pilota_freno_a_mano{0, 0};               // hand-brake wheel centre, pilot panel
inline int32_t leva_coppia_manuale_x = 0;                        // px: manual torque lever track
inline int32_t leva_coppia_manuale_y = 0;                        // px

// Switches of the desk and of the further-controls panel.
inline int32_t commutatore_kc = 0;                     // KC switch
inline int32_t interruttore_frenatura_elettrica = 0;   // electric-brake cut-out switch
inline int32_t selettore_corrente_avviamento = 0;      // starting-current selector 0…3
inline int32_t selettore_esclusione_motori = 0;        // motor-group cut-out switch of the panel

// Desk lamps (1 lit).
inline int32_t spia_rele_differenziale = 0;
inline int32_t spia_rele_max_rec = 0;
inline int32_t spia_armoniche_50hz = 0;
inline int32_t spia_avaria_gruppo_statico = 0;
inline int32_t spia_mancanza_ventilazione = 0;
inline int32_t spia_compressori = 0;
inline int32_t spia_carica_batterie = 0;
inline int32_t spia_incendio = 0;
inline int32_t spia_intervento_protezione_at1 = 0;
inline int32_t spia_intervento_protezione_at2 = 0;
inline int32_t spia_intervento_protezione_at3 = 0;
inline int32_t spia_intervento_protezione_at4 = 0;
inline int32_t spia_max_corrente_motori_12 = 0;
inline int32_t spia_max_corrente_motori_34 = 0;
inline int32_t spia_inserita_trazione = 0;
inline int32_t spia_inserita_frenatura = 0;
inline int32_t spia_coasting = 0;

}  // namespace vardomix

namespace vardomix {

// --- The ALe 642's private record: zero when the program starts and not cleared between runs;
// the start-up sets the fields a run must start from. -------------------------------------------
struct tipo_ale642 {
  // Handles.
  double tempo_sovraccarica = 0;  // s the brake valve has been moved in the overcharge range
  int32_t verso_selettore = 0;    // 1 while the starting-current selector steps upward
  int32_t senso_compressori = 0;  // direction of travel when the compressors last stood still

  // Desk supply, breaker, protections (day-timer stamps in s since midnight).
  double tempo_prova_protezioni = 0;        // s left of the protection-lamp test
  double ora_ventilazione_regolare = 0;     // last frame with regular ventilation
  double tempo_avviamento_banco = 0;        // s since the desk supply came
  double tempo_spegnimento_banco = 0;       // s left of the converter run-down
  double ora_lampeggio_gruppo_statico = 0;  // start of the converter lamp's blinking

  // Traction.
  double tempo_tensione_bassa = 0;            // s with low voltage on a commanded pantograph
  double ora_caduta_rele_tensione = 0;        // last drop of the line-voltage relay
  double ora_trazione_disinserita = 0;        // last frame with the contactors open
  double tempo_slittamento_continuo = 0;      // s of the running slip
  double tempo_azzeramento_amperometro = 0;   // s left with the motor ammeter held at 0
  int32_t livello_suono_precedente = 0;       // traction sound stage last worked out
  double ora_cambio_livello_suono = 0;        // its last change

  // Motion and the two scenario tasks.
  double velocita_precedente = 0;             // m/s before this motion step
  double forza_smorzamento_aggancio = 0;      // N
  double integrazione_frenatura_aggancio = 0; // N
  int32_t stazionamento_mancante = 0;         // a stabling condition fails in this call
  double tempo_stazionamento = 0;             // s the stabling conditions have held
  double tempo_cambio_banco = 0;              // s the change-of-cab conditions have held

  // Pneumatic brake.
  double pressione_cilindri_moderabile_1 = 0;  // bar, bogie 1 straight-air
  double pressione_cilindri_moderabile_2 = 0;  // bar, bogie 2 straight-air (lagged)
  double lavoro_frenatura_precedente = 0;      // N
  double ora_frenatura_elettrica = 0;          // last step with the electric brake active
  double forza_spia_frenatura = 0;             // N, lagged force the braked-bogie lamp follows
  double ora_spia_spenta = 0;                  // last step with that force below 10 N
  double forza_automatico_carrello_1 = 0;      // N
  double forza_automatico_carrello_2 = 0;      // N
  double forza_moderabile_carrello_1 = 0;      // N
  double forza_moderabile_carrello_2 = 0;      // N
  double massa_frenata_efficace = 0;           // kg
  double obiettivo_barilotto = 0;              // bar

  // Pantographs and the line.
  double punto_contatto = 0;          // m, catenary sweep point
  double corrente_pantografo = 0;     // A through the pantographs
  double resistenza_linea = 0;        // ohm, source resistance of the catenary
  int32_t resistenza_da_tensione = 0; // 1: the source resistance follows the line voltage
  int32_t classe_linea = 0;           // low-voltage check class of the track
  int32_t contatto_perso = 0;         // contact lost in this sweep step (no-wire wait)
  int32_t arco_prodotto = 0;          // the arc of the current contact break was produced
  int32_t avviso_dato = 0;            // the neutral-section warning was given for this passage
  int32_t codice_messaggio = 0;       // pending message 0 or 200..205
  int32_t penalita_ponte = 0;         // the 100 points of this bridging were charged
  int32_t ponte_in_corso = 0;         // the pantographs bridge a neutral section in this step
  int32_t arco_singolo_prodotto = 0;  // the single arc of a class-0 arc zone was produced
  double attesa_arco = 0;             // s to the next random arc of an arc zone
  double caduta_arco = 0;             // V, voltage dip of the last arc
  double attesa_arco_2 = 0;           // s to the next arc event of the further motor car

  // Battery, compressors.
  double ora_stato_banco_3 = 0;   // last step with the desk at state 3
  double corrente_carico = 0;     // A of the battery loads at 24 V
  double resistenza_carico = 0;   // ohm
  double tensione_calcolata = 0;  // V
  double resistenza_interna = 0;  // ohm

  // Sounds.
  double fase_motori = 0;                  // rad, phase of the motor whine's fundamental
  int32_t posizione_scrittura_motori = 0;  // bytes: next write position in the motor ring
  int32_t byte_da_scrivere_motori = 0;     // bytes written by the last call
  double velocita_suono_motori = 0;        // m/s the whine followed last
  double ampiezza_motori = 0;
  double divisore_fase_motori = 0;
  double pressione_suono_freno = 0;        // bar the brake-air sounds followed last
  double ora_rapida_rs = 0;                // s of simulated time: emergency vent started by the RS; 0 none
  int32_t ora_passo_suoni = 0;             // ms tick count of the last sound tick that worked
  double volume_motori = 0;                // motor volume of the previous tick
  double pressione_rubinetto_suono = 0;    // bar: the brake valve as the valve click follows it
  int32_t scambio_da_suonare = 0;          // points sound number to start now
  int32_t giunzioni1_attiva = 0, giunzioni2_attiva = 0;                // 1 while the joint slot sounds
  int32_t giunzioni1_registrazione = 0, giunzioni2_registrazione = 0;  // 1 while it plays a band recording
  std::array<double, 5> giunzioni1_assi{}, giunzioni2_assi{};          // m: 2nd..4th axle clicks; 0 done
  double giunzioni1_frequenza = 0, giunzioni2_frequenza = 0;           // Hz of the single-click file
  double giunzioni1_fine = 0, giunzioni2_fine = 0;                     // m: click cut-off; 0 none
  int32_t suono_freno_a_mano_attivo = 0;      // 1 while the hand-brake crank loop has been started
  double ritardo_chiusura_ir = 0;             // s: countdown after the desk key's contactor sound; 0 idle
  int32_t stato_banco_suonato = 0;            // stato_banco at the previous sound update
  int32_t byte_gs_inizio = 0;                 // bytes of the converter start piece loaded last
  int32_t frequenza_gs_carico = 0;            // Hz wanted for the loaded converter loop
  int32_t frequenza_gs_carico_impostata = 0;  // that value at the previous update
  int32_t ricarica_suoni_gs = 0;              // 1 while the converter's loop and end pieces wait to be reloaded
  double ora_spegnimento_gs = 0;              // s since midnight (wall clock): the desk last fell to 0
  int32_t ora_scatto_moderabile = 0;          // ms tick count: the straight-air handle swung end to end
  int32_t scatto_moderabile_attivo = 0;       // 1 during the 40 ms after such a swing
  int32_t tacca_moderabile = 0;               // straight-air handle detent: −1 release, 0 neutral, 1 braking
  int32_t tacca_moderabile_disegnata = 0;     // the same for the handle as last drawn
};
inline tipo_ale642 stato_ale642;

// --- Values the sound set records for the sound update --------------------------------------
inline int32_t durata_gs_fine = 0;           // s: the longest static-converter run-down piece
inline int32_t byte_gs_carico_vuoto = 0;     // bytes of the converter's load-to-no-load piece
inline int32_t byte_gs_vuoto_carico = 0;     // bytes of the no-load-to-load piece
inline int32_t variante_682_suoni_gs = 0;    // the 682 variant as the converter sounds last rendered it
inline int32_t commutatore_ce_suoni_gs = 0;  // the CE switch as the converter sounds last rendered it
inline int32_t spia_compressore_suonata = 0;               // compressor lamp as last clicked
inline int32_t frenatura_elettrica_attiva_precedente = 0;  // electric brake as last clicked
inline int32_t gs_carico = 0;                              // the converter's load demand: 1 loaded, 0 unloaded
inline int32_t gs_carico_suonato = -1;                     // the load the converter sounds render; −1 not yet
// Panel switches as last clicked (the panel is often hidden, so the sound update keeps them);
// −1 at run start: no click for the first value.
inline int32_t commutatore_kc_disegnato = -1;
inline int32_t commutatore_ce_disegnato = -1;
inline int32_t selettore_esclusione_motori_disegnato = -1;
inline int32_t interruttore_frenatura_elettrica_disegnato = -1;

// --- Shared values of the ALe 642 models ------------------------------------------------------
inline int32_t numero_motrici = 0;          // motor coaches of the consist
inline int32_t codice_composizione = 0;     // consist code of the configuration
inline int32_t motrice_comando = 0;         // 1: the train is driven from motor coach 1
inline int32_t lampada_esclusione_seconda_motrice = 3;  // panel lamp of the second coach's cut-out (3 or 4)
inline std::array<int32_t, 5> spie_esclusione_motori{};  // panel lamps 1..4 of the motor cut-out
inline int32_t frenatura_elettrica_esclusa = 0;          // copy of the panel switch
inline int32_t frenatura_elettrica_esclusa_scenario = 0; // cut-out imposed by the scenario
inline int32_t ir_chiusura_armata = 0;      // breaker closing: 1 asked, 2 armed, 0 idle
inline int32_t suono_riarmo_protezioni = 0; // the protection-reset click is due
inline int32_t lampeggio_spie_protezione = 0;  // 1: the protection lamps flash
inline double ora_ultima_trazione = 0;      // s since midnight: last frame with traction or braking
inline double tempo_ripristino_ventilazione = 0;  // s since traction resumed (0 = not counting)
inline double leva_coppia_manuale_ritardata = 0;  // master controller as the sounds follow it
inline double leva_coppia_manuale_ritardata_precedente = 0;  // the same at the previous sound tick
inline int32_t rubinetto_freno_sotto_soglia = 0;             // 1: the brake valve as followed is below 4.885 bar
inline int32_t rubinetto_freno_sotto_soglia_precedente = -1; // its value at the previous tick; −1 at run start
inline int32_t freno_a_mano_inserito = 0;   // hand brake counted as applied (hysteresis)
inline int32_t commutatore_motori = 0;      // which motor group the motor ammeter shows
inline int32_t commutatore_motori_disegnato = -1;
inline int32_t sblocco_porte_disegnato = -1;
inline int32_t selettore_corrente_avviamento_disegnato = -1;
inline int32_t pulsante_dx_prova_blocco_porte = 0;
inline int32_t spia_rele_differenziale_disegnata = 0;
inline int32_t spia_mancanza_ventilazione_disegnata = 0;
inline int32_t interruttore_prova_lampade_disegnato = -1;
inline double corrente_ramo = 0;                   // A, branch ammeter
inline double corrente_ramo_disegnata = -1;
inline double corrente_amperometro_motori = 0;     // A, motor ammeter reading
inline double corrente_amperometro_motori_disegnata = -1;
inline int32_t livello_suono_trazione = 0;  // traction sound stage 0..3
inline double forza_trazione_motrice = 0;   // N, one motor coach: + traction, − electric braking
inline int32_t richiesta_compressore = 0;   // governor demand
inline int32_t spia_compressore = 0;        // the compressors run
inline int32_t spia_compressore_1 = 0;
inline int32_t spia_compressore_2 = 0;
inline int32_t spia_sospensioni = 0;
inline int32_t freno_escluso_primo_carrello = 0;
inline int32_t freno_escluso_secondo_carrello = 0;
inline double coefficiente_perdita_serbatoio_comando = 0;
inline double livello_riempimento_cilindri = 0;
inline double livello_riempimento_cilindri_precedente = 0;
inline double livello_freno_moderabile_richiesto = 0;
inline double ritardo_arco = 0;
inline double tempo_mancanza_tensione = 0;    // s left of a line outage
inline int32_t zona_interruzione_linea = 0;   // an outage zone has been entered
inline double distanza_accumulata_pantografi = 0;
inline double tempo_slittamento_accumulato = 0;  // s near the adhesion limit

}  // namespace vardomix

namespace vardomix {
inline std::array<int32_t, 5> spie_protezione_disegnate{-1, -1, -1, -1, -1};  // at1..at4 last drawn
}  // namespace vardomix

namespace vardomix {
}  // namespace vardomix

namespace vardomix {
}  // namespace vardomix

namespace vardomix {
inline int32_t senso_marcia_suonato = -2;             // reverser position last clicked; −2 none
}  // namespace vardomix

namespace vardomix {
inline double forza_frenante_motrici = 0;  // N: largest brake force on one bogie of the driver's motor coach
}  // namespace vardomix
