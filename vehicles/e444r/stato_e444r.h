#pragma once
// Shared state of the vehicle models that every vehicle module and the hidden form's timers
// use by name. The E.444R's private state lives in its own record; others append here.
#include <cstdint>

namespace vardomix {

inline int32_t stato_banco = 0;            // desk power state 0…4; 2 or more = desk ready
inline int32_t ir_chiuso = 0;              // 1 = main breaker closed
inline int32_t pantografo_1_alzato = 0;    // 1 = pantograph 1 up
inline int32_t pantografo_2_alzato = 0;    // 1 = pantograph 2 up
inline int32_t rs_scarica_iniziale = 0;    // initial brake-pipe discharge of the cab signalling in progress

// Air models and brake state shared by the vehicle modules and the consist computation.
inline double pressione_condotta = 0;             // bar: brake pipe
inline double volume_condotta = 0;                // brake-pipe volume
inline double aria_condotta = 0;                  // brake-pipe air quantity
inline double capacita_volume_b = 0;              // second volume fed like the brake pipe
inline double aria_volume_b = 0;
inline double pressione_volume_b = 0;             // bar
inline double pressione_moderabile = 0;           // bar: overcharge term of the brake valve (0.4 after an overcharge)
inline double velocita_moderabile = 0;            // s: filling-burst timer, positive during the burst; −10 at load
inline double pressione_condotta_principale = 0;  // bar: main-reservoir pipe
inline double volume_condotta_principale = 0;
inline double aria_condotta_principale = 0;
inline double pressione_serbatoi_principali = 0;  // bar: main reservoirs
inline double volume_serbatoi_principali = 0;
inline double aria_serbatoi_principali = 0;
inline double portata_compressore = 0;            // compressor delivery factor
inline double allungamento_aggancio = 0;          // m: coupler slack offset
inline double riserva_sabbia = 0;                 // s of sanding left
inline int32_t contatore_modelli_mezzo = 0;       // counter of the vehicle models, 0 at every load


}  // namespace vardomix

// =====================================================================================
// E.444R: shared state of the models (read by the desk, the sounds, the supervision and
// the scenery). Units: m, m/s, s, N, kg, A, V, bar gauge. Switches and flags are 0/1
// unless a comment says −1.
// =====================================================================================
#include <array>

#include "platform/gdi.h"

namespace vardomix {

// --- Constants of the locomotive (written by e444r_inizializza) ---------------------------
inline std::array<double, 71> resistenze_reostato{};            // ohm per notch 1…70 (index 0 unused)
inline std::array<double, 6> fattori_indebolimento_serie{};     // field fraction per step 0…5, series
inline std::array<double, 6> fattori_indebolimento_parallelo{}; // field fraction per step 0…5, parallel
inline double intervallo_minimo_indebolimento = 0.8;            // s between two field-weakening steps
inline double intervallo_minimo_tacche = 0.21;                  // s between two notches
inline double soglia_corrente_rele_massima = 1200;              // A: maximum-current relay, series
inline std::array<double, 4> soglie_corrente_gruppi{};          // A: [0] the same relay in parallel
inline double corrente_intervento_interruttore = 1200;          // A: main-breaker trip in parallel
inline std::array<double, 5> capacita_termica_reostato{};       // heat capacity of resistor groups 1…4
inline std::array<double, 5> coefficiente_raffreddamento_reostato{};  // 1/s, groups 1…4
inline double coefficiente_termico_reostato = 0.002;            // 1/degree: resistance rise with heat
inline double volume_cilindro_pantografo_1 = 0.2;               // air cylinders fed by the first-raising reservoir
inline double aria_cilindro_pantografo_1 = 0.2;
inline double coefficiente_carica_pantografo_1 = 0.3;
inline double coefficiente_scarico_pantografo_1 = 0.6;
inline double coefficiente_perdita_pantografo_1 = 0.005;
inline double volume_cilindro_pantografo_2 = 1.0;
inline double aria_cilindro_pantografo_2 = 1.0;
inline double coefficiente_carica_pantografo_2 = 0.3;
inline double coefficiente_scarico_pantografo_2 = 0.6;
inline double coefficiente_perdita_pantografo_2 = 0.01;
inline double volume_cilindro_interruttore_rapido = 0.05;
inline double aria_cilindro_interruttore_rapido = 0.05;
inline double coefficiente_carica_interruttore_rapido = 0.5;
inline double coefficiente_scarico_interruttore_rapido = 6.0;
inline double coefficiente_perdita_interruttore_rapido = 0.005;
inline double volume_serbatoio_primo_alzamento = 1.0;           // first-raising reservoir volume
inline int32_t scostamento_vista_massimo = 136;                 // px: largest vertical offset of the view

// --- Driver's switches and push buttons (set by the key and mouse handlers) ---------------
inline int32_t interruttore_t1 = 0;            // pantograph 1 command switch
inline int32_t interruttore_t2 = 0;            // pantograph 2 command switch
inline int32_t interruttore_gs = 0;            // static converter (desk power)
inline int32_t interruttore_vr = 0;            // resistor blowers
inline int32_t interruttore_cc = 0;            // control circuits
inline int32_t interruttore_cd = 0;            // compressors run regardless of pressure
inline int32_t interruttore_compressori = 0;   // compressors switch
inline int32_t pulsante_v = 0;                 // push button V
inline int32_t pulsante_c2 = 0;                // push button C2
inline int32_t rec_comando = 0;                // REC (train heating supply) command
inline int32_t interruttore_fari_bassi = 0;    // dipped headlights
inline int32_t interruttore_fari_alti = 0;     // high beams
inline int32_t interruttore_primo_alzamento = 0;  // first-raising compressor
inline int32_t batterie_inserite = 0;          // battery switch
inline int32_t chiave_banco = 0;               // 1 = desk key inserted
inline int32_t ir_comando_chiusura = 0;        // 1 while the breaker close button is held
inline int32_t ir_comando_apertura = 0;        // 1 while the breaker open button is held
inline int32_t sabbiere = 0;                   // sanding: 0 off, 1 key, 2 mouse
inline int32_t pulsante_tromba = 0;            // horn: 0 off, 1 key, 2 mouse
inline int32_t pulsante_fischio = 0;           // whistle: 0 off, 1 key, 2 mouse
inline int32_t pulsante_s = 0;                 // 1 while the wheel-slip protection test button is held
inline int32_t motori_esclusi = 0;             // 1 = one motor group cut out
inline int32_t motori_esclusi_scenario = 0;    // cut-out imposed by the scenario (> 0: the switch is locked)
inline int32_t verso_freno_a_mano = 0;         // hand-brake wheel turning: +1 apply, −1 release, 0 still
inline double freno_a_mano = 0;                // hand brake 0 (off) … 1 (fully applied)

// --- Handles, their rates and the mouse drag --------------------------------------------------
inline double leva_regolazione_avviamento = 0;    // starting-current lever 0…1
inline double velocita_leva_regolazione = 0;      // per s (±0.64 keys, exactly 1 = mouse drag)
inline double leva_regolazione_presa = 0;         // drag origin; ±1,000,000 for keys
inline double corsa_leva_regolazione = 1;         // px of lever travel
inline double leva_combinazione = 0;              // combination lever 0…1 (0.25 per position)
inline double leva_combinazione_trascinata = 0;   // 1.0 while dragged
inline double leva_combinazione_presa = 0;
inline double corsa_leva_combinazione = 1;
inline double leva_invertitore = 0.5;             // reverser lever 0 back, 0.5 neutral, 1 forward
inline double leva_invertitore_trascinata = 0;
inline double leva_invertitore_presa = 0;
inline double corsa_leva_invertitore = 1;
inline double leva_indebolimento_campi = 0.5;     // field-weakening lever, spring-centred at 0.5
inline int32_t leva_indebolimento_campi_comando = 0;  // +1 / −1 key or click, 0 released
inline double leva_indebolimento_campi_trascinata = 0;
inline double leva_indebolimento_campi_presa = 0;
inline double corsa_leva_indebolimento_campi = 1;
inline int32_t leva_indebolimento_campi_in_corsa = 0;  // run of the lever: +1 up, −1 down, 0 none
inline double leva_comando_manuale = 0.5;         // manual-control lever, spring-centred at 0.5
inline int32_t leva_comando_manuale_comando = 0;
inline double leva_comando_manuale_trascinata = 0;
inline double leva_comando_manuale_presa = 0;
inline double corsa_leva_comando_manuale = 1;
inline int32_t leva_comando_manuale_in_corsa = 0;
inline double pressione_rubinetto_freno = 5.0;    // bar: automatic brake valve 2.73…5.3
inline double velocita_leva_freno_continuo = 0;   // ±80 from keys, exactly 1 = drag
inline double pressione_rubinetto_freno_presa = 0;
inline double leva_freno_moderabile = 0;          // straight-air handle 0…1.08 (1…1.08 spring return)
inline double velocita_leva_freno_moderabile = 0; // ±80 from keys, exactly 1 = drag
inline double leva_freno_moderabile_presa = 0;

// --- Traction circuit ----------------------------------------------------------------------
inline int32_t comando_invertitore = 0;           // reverser command −1, 0, +1
inline int32_t senso_marcia = 0;                  // reverser position −1, 0, +1
inline int32_t combinazione_richiesta = 0;        // 0 off, 1 manual, 2 series, 3 transition, 4 parallel
inline int32_t combinazione = 0;                  // engaged combinator position
inline int32_t combinazione_effettiva = 0;        // position the circuit acts on this frame
inline int32_t combinazione_effettiva_precedente = 0;
inline int32_t comando_manuale_inserito = 0;      // 1 in the manual combination
inline int32_t comando_manuale_inserito_precedente = 0;
inline int32_t tacca_manuale_piu = 0;             // one-shot manual notch-up request
inline int32_t tacca_manuale_meno = 0;            // manual notch-down request
inline int32_t tacca = 0;                         // notch 0…70: 1–45 series, 46–49 transition, 50–70 parallel
inline int32_t tacca_precedente = 0;              // notch at the start of the frame
inline int32_t richiesta_tacca = 0;               // +1 up, −1 down, 0 none
inline int32_t richiesta_tacca_precedente = 0;
inline double tempo_ultima_tacca = 0;             // s since the last notch step (may be negative)
inline int32_t tacche_azzerate = 0;               // 1 after the contactors opened at a transition
inline int32_t discesa_tacche_rapida = 0;         // 1…3: notch-off click due during a fast run-down
inline int32_t trazione_inserita = 0;             // line contactors closed
inline int32_t trazione_inserita_precedente = 0;  // trazione_inserita of the previous frame
inline int32_t trazione_esclusa = 0;              // 1 = traction cut, combination forced to 0
inline double corrente_motori = 0;                // A
inline double corrente_amperometro = 0;           // A: ammeter reading, lagged
inline double corrente_amperometro_precedente = 0;  // A: last drawn line-ammeter value
inline double corrente_regolazione = 300;         // A: starting current set by the lever
inline int32_t rele_tensione_linea = 0;           // line-voltage relay: 1 picked up
inline int32_t rele_massima_intervenuto = 0;      // maximum-current relay acted in this excursion
inline int32_t indebolimento_campo = 0;           // field-weakening step 0…5
inline double tempo_ultimo_indebolimento = 0;     // s since the last field-weakening step
inline int32_t riduzione_indebolimento_richiesta = 0;  // 1 = one step less wanted
inline int32_t aumento_indebolimento_richiesto = 0;    // 0 idle, 1 requested, 2 served
inline double ora_riarmo_indebolimento = 0;       // s (simulated): the up request re-arms after it
inline int32_t blocco_trazione_rubinetto = 0;     // −1: traction locked by the brake valve
inline int32_t blocco_trazione_condotta = 0;      // −1: traction locked by a low brake pipe
inline int32_t blocco_trazione_antislittante = 0; // 1: traction locked by a wheel slide
inline int32_t interdizione_trazione_freno = 0;   // −1: the traction/brake interlock is fitted
inline int32_t trazione_contro_moto = 0;          // 1 while the effort opposes the motion (once per application)
inline double ora_tacca_2 = 0;                    // s (simulated) at which notches 2…6 were reached
inline double ora_tacca_3 = 0;
inline double ora_tacca_4 = 0;
inline double ora_tacca_5 = 0;
inline double ora_tacca_6 = 0;
inline int32_t tacca_veloce_3 = 0;                // 1: the step to that notch came too fast
inline int32_t tacca_veloce_4 = 0;
inline int32_t tacca_veloce_5 = 0;
inline int32_t tacca_veloce_6 = 0;
inline double tensione_voltmetro = 0;             // V: line voltmeter reading
inline double tensione_voltmetro_disegnata = -1;  // V: last drawn voltmeter value
inline double tensione_linea_precedente = 0;      // V: tensione_linea at the end of the previous frame
inline double tensione_gs_1 = 0;                  // V: static converter 1
inline double tensione_gs_2 = 0;                  // V: static converter 2
inline int32_t spia_rec = 0;                      // REC lamp
inline int32_t lampeggio_spie = 0;                // blink phase of the lamps (system clock)
inline int32_t display_spia_vm = 0;               // blower letters of the notch display
inline int32_t fischio_attivo = 0;                // whistle valve open

// --- Pantographs, arcs and the line ----------------------------------------------------------
inline int32_t manovra_pantografo_1 = 0;          // manoeuvre begun this frame: 1 raise, 2 lower
inline int32_t manovra_pantografo_2 = 0;
inline int32_t interruttore_t1_disegnato = -1;    // last drawn switch states (a change moves the pantograph)
inline int32_t interruttore_t2_disegnato = -1;
inline int32_t interruttore_vr_disegnato = -1;
inline double intensita_arco = 0;                 // pantograph arc flash, drawn by the view
inline double penalita_arco = 0;                  // points and errors charged when the flash begins
inline double penalita_servizio_arco = 0;         // passenger-service penalty of the flash
inline double tempo_interruzione_linea = 0;       // s of supply interruption left
inline int32_t interruzione_linea_armata = 0;     // 1: the current interruption object has fired
inline double distanza_due_pantografi = 0;        // m run with both pantographs up

// --- Air: first-raising reservoir, compressors, brake ----------------------------------------
inline double aria_serbatoio_primo_alzamento = 1.0;  // air of the first-raising reservoir
inline double pressione_primo_alzamento = 0;      // bar
inline double pressione_primo_alzamento_disegnata = -1;
inline int32_t stato_compressore_primo_alzamento = 0;  // 0 off, 1 running, 2 over pressure
inline int32_t compressore_in_moto = 0;           // main compressors running
inline int32_t compressore_2_in_moto = 0;
inline int32_t valvola_sicurezza_aperta = 0;      // main-reservoir safety valve open
inline double perdita_condotta_principale = 0;    // leak of the main-reservoir pipe per metre of train
inline double pressione_barilotto = 0;            // bar: equalising reservoir
inline double pressione_cilindri_richiesta = 0;   // bar: target of the equalising reservoir
inline double pressione_riferimento_distributore = 0;  // bar: reference of the hauled distributors
inline double perdita_riferimento_distributore = 0;    // leak of that reference, per s
inline double comando_freno_treno = 0;            // hauled brake demand (lagged)
inline double comando_freno_treno_precedente = 0;
inline double forza_frenante_fissa = 0;           // N: part with fixed friction
inline double forza_frenante_variabile = 0;       // N: part with speed-dependent friction
inline double forza_frenante = 0;                 // N: train brake (hauled and automatic share)
inline double pressione_cilindri_treno = 0;       // normalised hauled cylinder level
inline double fattore_alta_velocita = 0;          // high-speed brake factor 0.7…1
inline int32_t alta_velocita_inserita = 0;        // −1 while the high-speed range is engaged
inline double comando_cilindri_locomotiva = 0;    // locomotive cylinder control 0…1
inline double comando_cilindri_locomotiva_filtrato = 0;  // the same with a 1.4/s lag
inline double livello_freno_moderabile = 0;       // straight-air level for the sounds (= the control)
inline double livello_freno_moderabile_ritardato = 0;  // its lagged copy
inline double pressione_manometro_cilindri = 0;   // bar: cylinder gauge
inline double pressione_manometro_cilindri_disegnata = -1;
inline double forza_frenante_locomotiva = 0;      // N: the locomotive's friction brake force
inline double lavoro_frenatura = 0;               // N: locomotive brake force not in forza_frenante
inline double lavoro_frenatura_controllato = 0;   // N: value at the last 5 s brake check
inline double tempo_slittamento_trazione = 0;     // s of wheel slide with an axle slipping
inline double ora_penalita_slittamento = 0;       // s (simulated) of the last slide penalty
inline int32_t scivolamento_frenatura = 0;        // 1: a wheel slide was detected this frame
inline int32_t prova_antislittante_attiva = 0;    // 1 while the slide protection test runs

// --- Motion ----------------------------------------------------------------------------------
inline double forza_trazione = 0;                 // N, signed by the reverser
inline double forza_pendenza = 0;                 // N, positive toward increasing metres
inline double resistenza_avanzamento = 0;         // N, always positive
inline double forza_risultante = 0;               // N
inline double accelerazione_treno = 0;            // m/s²
inline double incremento_velocita = 0;            // m/s in this frame
inline double variazione_allungamento_aggancio = 0;  // m: coupler stretch change this frame

// --- Adhesion and wheel slip (axles 1…4; index 0 unused) -------------------------------------
inline double limite_aderenza = 0;                // N
inline double aderenza_aggiuntiva = 0;            // N: bonus after strong braking
inline double tempo_aderenza_aggiuntiva = 0;      // s left of that bonus
inline std::array<int32_t, 9> assi_slittanti{};   // 1 slipping (the E.646 uses axles 1…6, element 0 the count)
inline std::array<int32_t, 9> assi_antislittante{};  // 1 wheel-slip protection acting
inline std::array<double, 9> durate_slittamento{};   // s of slip left
inline std::array<double, 9> tempi_slittamento_continuo{};  // s of uninterrupted slip
inline std::array<int32_t, 9> assi_esclusi{};     // anti-slip intervention lamp state
inline std::array<int32_t, 9> lampeggio_spie_slittamento{};  // 1 while an axle's slip lamp blinks
inline double ciclo_estrazioni_slittamento = 0;   // s: one-second cycle of the random draws
inline double tempo_vicino_limite_aderenza = 0;   // s spent near the adhesion limit

// --- Battery and control circuits -------------------------------------------------------------
inline double carica_batterie = 0;                // percent 0…100
inline int32_t capacita_batterie = 0;             // battery capacity (scenario)
inline int32_t batterie_in_carica = 0;            // 1 while charging
inline double tensione_batterie = 0;              // V: battery voltmeter
inline double tensione_batterie_disegnata = -1;
inline double tensione_batterie_servizi = 0;      // V seen by the battery-powered services
inline double corrente_batterie = 0;              // A, positive when charging
inline double corrente_batterie_disegnata = -100.0;
inline int32_t circuiti_comando_alimentati = 0;   // control circuits powered
inline int32_t circuiti_comando_alimentati_precedente = 0;
inline double soglia_tensione_batterie = 16;      // V below which the circuits drop
inline int32_t batterie_inserite_disegnate = -1;

// --- Starting resistors ----------------------------------------------------------------------
inline double temperatura_reostato_1 = 20;        // degrees of resistor groups 1…4
inline double temperatura_reostato_2 = 20;
inline double temperatura_reostato_3 = 20;
inline double temperatura_reostato_4 = 20;
inline int32_t stato_ventilatori_reostato = 0;    // 0 off, 1 running, 2 needed but unavailable / overheated
inline double ora_richiesta_ventilazione = -1000; // s (system clock) of the last cause for the blowers

// --- Further-controls panel: element positions in panel pixels (cab layout file) --------------
// (0, 0) = the element is not on this desk.
inline POINTAPI posizione_selettore_pmf{0, 0};               // braked-mass (PMF) selector
inline POINTAPI posizione_bipolare{0, 0};                    // battery switch
inline POINTAPI posizione_interruttore_primo_alzamento{0, 0}; // first-raising compressor switch
inline POINTAPI posizione_freno_a_mano{0, 0};                // hand-brake wheel centre
inline POINTAPI posizione_esclusione_motori{0, 0};           // motor cut-out switch

// --- Desk drawn copies the models read or force --------------------------------------------
inline int32_t indebolimento_campo_disegnato = -1;
inline double freno_a_mano_disegnato = -1.0;
inline int32_t rs_modo_disegnato = -1;
inline std::array<int32_t, 9> spie_slittamento_disegnate{};

// --- Sound state the models read (set by the sound update) -----------------------------------
inline int32_t suono_motoventilatori_attivo = 0;  // 1 while the blower sound runs
inline int32_t suono_sabbiere_attivo = 0;         // 1 while the sanding-valve sound plays
inline int32_t fischio_in_suono = 0;              // 1 while the whistle sounds
inline int32_t tromba_in_suono = 0;               // 1 while the horn sounds
inline int32_t cella_scansione_suoni = 0;         // section reached by the points and joints scan

// =====================================================================================
// The E.444R's private working record: only the E.444R procedures touch it. A field the
// start-up does not set keeps its value from the previous run.
// =====================================================================================
struct tipo_e444r {
  // Handles
  double tempo_sovraccarica = 0;        // s the brake valve was held in overcharge
  int32_t tacca_manuale_piu_data = 0;   // 1 once the current manual push gave its notch
  double caduta_gs_1 = 0;               // V: load dip of static converter 1
  double caduta_gs_1_obiettivo = 0;
  double caduta_gs_2 = 0;
  double caduta_gs_2_obiettivo = 0;
  int32_t ventilazione_precedente = 0;  // edge detectors of the load dips
  int32_t compressore_precedente = 0;
  int32_t timer_vm1_precedente = 0;
  int32_t vm_oltre_meta = 0;
  int32_t vm_oltre_fine = 0;
  int32_t vm_oltre_meta_precedente = 0;
  int32_t vm_oltre_fine_precedente = 0;
  // Traction
  double tempo_tensione_bassa = 0;      // s below 1600 V with a pantograph commanded
  double ora_sgancio_rele = -1000;      // s (system clock) of the last line-relay trip
  int32_t transizione = 0;              // 0 none, 1 parallel-to-series above notch 50, 2 contactors opened
  int32_t prima_tacca_manuale = 0;      // 1 after the manual combination closed the contactors
  int32_t combinatore_impegnato = 0;    // 1 once series or parallel has been engaged
  int32_t discesa_forzata = 0;          // 1: this frame's down request is forced (slip, current relay)
  // Motion
  double velocita_precedente = 0;       // m/s at the start of the frame
  double resistenza_aggancio = 0;       // N
  double eccesso_freno_aggancio = 0;    // N
  double fattore_gioco = 0;             // m
  double lunghezza_efficace = 0;        // m
  double allungamento_obiettivo = 0;    // m
  // Brake
  double pressione_cilindri_precedente = 0;  // bar
  double ora_condotta_carica = 0;       // s (system clock): last time the pipe was charged
  double scarto_regime = 0;             // bar: overcharge offset of the valve regime
  int32_t scivolamento_da_fermo = 0;    // 1: a standstill slide was marked this frame
  double velocita_scivolamento = 0;     // m/s given to the standing train by that slide
  // Pantographs and line
  double resistenza_linea = 0;          // ohm of the catenary seen by the train
  int32_t resistenza_da_tensione = 0;   // 1 when the resistance follows the line voltage
  int32_t classe_linea = 0;             // catenary class of the current section
  double corrente_linea = 0;            // A drawn from the catenary
  double punto_scansione = 0;           // m: how far the pantograph path has been scanned
  int32_t pantografi_senza_linea = 0;
  int32_t ingresso_tratto_fatto = 0;
  int32_t avviso_dato = 0;
  int32_t messaggio_in_attesa = 0;      // message code 200…205 waiting for Timer1, 0 none
  int32_t penalita_ponte_data = 0;
  int32_t pantografi_a_ponte = 0;
  int32_t arco_difetto_fatto = 0;
  double tempo_prossimo_arco = 0;       // s
  double caduta_arco = 0;               // arc voltage-drop term
  double tempo_controlli = 0;           // s: accumulator of the once-per-second checks
  int32_t entrambi_alzati = 0;          // both pantographs up in the last scan step
  // Battery
  double carico_batterie = 0;           // A at 24 V
  double resistenza_carico = 0;         // ohm
  double tensione_batterie_calcolata = 0;  // V
  double resistenza_interna_batterie = 0;  // ohm
  // Adhesion
  int32_t asse_corrente = 1;            // axle 1…4 of the last random draw
  // Stabling and change of cab
  int32_t stazionamento_non_pronto = 0;
  double tempo_stazionamento = 0;       // s
  double tempo_cambio_banco = 0;        // s
  // Further-controls panel
  int32_t pmf_crescente = 0;            // 1 while the braked-mass selector sweeps upward
  // Text-table entry of the last driving fault that ended the run through the question,
  // 0 when none (kept for the run recording and the tests).
  int32_t motivo_fine_corsa = 0;
  // Sounds: per-frame update
  double velocita_rumore_volume = 0;     // m/s: speed that sets the rolling-noise volume
  double velocita_rumore_frequenza = 0;  // m/s: speed that sets the rolling-noise pitch
  double fattore_passaggio_livello = 0;  // level-crossing factor of the rolling noise
  int32_t frequenza_rumore = 0;          // Hz: rolling-noise frequency of this frame
  double tempo_invertitore_neutro = 0;   // s with the reverser at 0 while no blower splice runs
  double tempo_motoventilatori = 0;      // s since the blower sound last started
  int32_t frequenza_gs_voluta = 0;       // Hz: static-converter hum wanted in this frame
  int32_t volume_gs_voluto = 0;          // hundredths of dB
  int32_t frequenza_gs_impostata = 0;    // Hz: the pair last applied to the buffer
  int32_t volume_gs_impostato = 0;       // hundredths of dB
  int32_t suono_freno_a_mano_attivo = 0; // 1 while the hand-brake ratchet loops
  double ora_pulsante_s = 0;             // s (system clock): last frame with button S held
  // Sounds: points and rail joints
  int32_t scambio_da_suonare = 0;        // points sound number due in this tick
  int32_t giunzioni1_in_corso = 0;       // 1 while rail-joint slot 1 sounds
  int32_t giunzioni1_banda = 0;          // 1 when slot 1 plays the speed-band recording
  std::array<double, 5> ruote_giunzioni1{};  // m: [2..4] train positions of the next wheelsets' clicks, 0 done
  double fine_giunzioni1 = 0;            // m: where slot 1's clicks are cut, 0 none
  double frequenza_giunzioni1 = 0;       // Hz: slot 1's click file's own rate
  int32_t giunzioni2_in_corso = 0;       // the same for slot 2
  int32_t giunzioni2_banda = 0;
  std::array<double, 5> ruote_giunzioni2{};
  double fine_giunzioni2 = 0;
  double frequenza_giunzioni2 = 0;
  // Sounds: tick and one-shots
  int32_t ultimo_tick_suoni = 0;         // ms (tick counter): last sound tick that worked
  int32_t alternanza_apri = 0;           // 0 or −1: which contactor-opening buffer plays next
  // Sounds: motor synthesis
  int32_t posizione_scrittura_motori = 0;  // bytes: where the next motor block goes
  double fase_motori = 0;                // rad: phase of the motor fundamental
  int32_t byte_da_scrivere_motori = 0;   // bytes of this tick's block
  double ampiezza_motori = 0;            // 0 … 0.5
  double divisore_ampiezza_motori = 1;   // 1 or more
  double divisore_armoniche_motori = 1;  // 1 or more
  double passo_fase_motori = 0;          // m/s that advance the phase by one radian per sample
  // Sounds: brake air and cab signalling
  double pressione_suono_freno = 0;      // bar: pressure the air sounds follow
  double ora_rapida_rs = 0;              // s (simulated): rapid sound started by an intervention, 0 none
  // Desk needles
  double angolo_amperometro_principale = 0;  // rad: the main line ammeter needle as it glides
};
inline tipo_e444r e444r;

// --- Desk element positions in pixels of the main window (cab layout file of the running
// vehicle; every vehicle fills the ones its desk has). (0, 0) = the element is not on this desk.
inline POINTAPI posizione_altri_comandi{0, 0};                     // button that opens the further-controls panel
inline POINTAPI posizione_tromba{0, 0};                            // horn button
inline POINTAPI posizione_fischio{0, 0};                           // whistle button
inline POINTAPI posizione_rs_riconoscimento{0, 0};                 // cab-signal acknowledgement button
inline POINTAPI posizione_rs_prericonoscimento{0, 0};              // cab-signal pre-acknowledgement button
inline POINTAPI posizione_rs_riarmo_freno{0, 0};                   // cab-signal brake re-arm button
inline POINTAPI posizione_rs_spia_supero_rosso{0, 0};              // cab-signal lamp: signal passed at danger
inline POINTAPI posizione_rs_chiave{0, 0};                         // cab-signal key
inline POINTAPI posizione_freno_continuo{0, 0};                    // automatic brake valve handle
inline POINTAPI posizione_freno_moderabile{0, 0};                  // direct brake handle
inline POINTAPI posizione_chiave_banco{0, 0};                      // desk key
inline POINTAPI posizione_ir_comando_apertura{0, 0};               // main breaker open button
inline POINTAPI posizione_ir_comando_chiusura{0, 0};               // main breaker close button
inline POINTAPI posizione_interruttore_cc{0, 0};                   // switch CC
inline POINTAPI posizione_interruttore_t1{0, 0};                   // pantograph switch T1
inline POINTAPI posizione_interruttore_t2{0, 0};                   // pantograph switch T2
inline POINTAPI posizione_interruttore_gs{0, 0};                   // switch GS
inline POINTAPI posizione_interruttore_compressori{0, 0};          // compressor switch
inline POINTAPI posizione_interruttore_fari_bassi{0, 0};           // dipped headlights switch
inline POINTAPI posizione_interruttore_fari_alti{0, 0};            // headlights switch
inline POINTAPI posizione_interruttore_prova_lampade{0, 0};        // lamp test switch
inline POINTAPI posizione_pulsante_apertura_porte_sx{0, 0};        // left doors open button
inline POINTAPI posizione_pulsante_chiusura_porte_sx{0, 0};        // left doors close button
inline POINTAPI posizione_pulsante_apertura_porte_dx{0, 0};        // right doors open button
inline POINTAPI posizione_pulsante_chiusura_porte_dx{0, 0};        // right doors close button
inline int32_t leva_invertitore_x = 0;                           // px: reverser lever track
inline int32_t leva_invertitore_y = 0;                           // px
inline double velocita_limite_rs_disegnata = -1;  // cab-signal speed mark last drawn on the speedometer; −1 forces a redraw

}  // namespace vardomix

// =====================================================================================
// Desk layout, drawn copies and instrument colours read by the run procedure, the bitmap
// loader and the desk painters (cab layout file, vehicle colour file).
// =====================================================================================
#include "vehicles/e444r/colori_mezzo_e444r.h"

namespace vardomix {

// --- Further desk positions from the cab layout file (main-window pixels; (0, 0) = absent) --
inline int32_t posizione_finestra_esterna = 0;                 // px: desk column where the outside view begins
inline POINTAPI posizione_tachimetro{0, 0};                    // speedometer pivot
inline POINTAPI posizione_voltmetro_linea{0, 0};               // line voltmeter pivot
inline POINTAPI posizione_amperometro_principale{0, 0};        // main line ammeter pivot ("amperometro linea 1")
inline POINTAPI posizione_amperometro_secondario{0, 0};        // second line ammeter pivot ("amperometro linea 2")
inline POINTAPI posizione_doppio_manometro{0, 0};              // double gauge pivot
inline POINTAPI posizione_manometro_cilindri{0, 0};            // brake-cylinder gauge 1 pivot
inline POINTAPI posizione_manometro_cilindri_2{0, 0};          // brake-cylinder gauge 2 pivot
inline POINTAPI posizione_manometro_serbatoi{0, 0};            // main-reservoir gauge pivot
inline POINTAPI posizione_voltmetro_batterie{0, 0};            // battery voltmeter pivot
inline POINTAPI posizione_amperometro_batterie{0, 0};          // battery ammeter pivot
inline POINTAPI posizione_voltmetro_gs_1{0, 0};                // static converter 1 voltmeter pivot
inline POINTAPI posizione_voltmetro_gs_2{0, 0};                // static converter 2 voltmeter pivot
inline std::array<int32_t, 7> posizioni_x_antislittante{};     // px: [0] test button, [1..6] slipping-axle lamps
inline std::array<int32_t, 7> posizioni_y_antislittante{};
inline std::array<int32_t, 5> posizioni_x_antislittante_intervento{};  // px: [0] active lamp, [1..4] action lamps
inline std::array<int32_t, 5> posizioni_y_antislittante_intervento{};
inline POINTAPI posizione_leva_indebolimento_campi{0, 0};      // field-weakening lever track, top left
inline POINTAPI posizione_leva_comando_manuale{0, 0};          // manual-control lever track, top left
inline POINTAPI posizione_leva_combinazione{0, 0};             // combination lever track, top left
inline POINTAPI posizione_leva_regolazione_avviamento{0, 0};   // starting-regulation lever track, top left
inline POINTAPI posizione_orologio{0, 0};                      // digital clock, top left
inline POINTAPI posizione_orologio_lancette{0, 0};             // analogue clock centre
inline POINTAPI posizione_sabbiere{0, 0};                      // sanding button
inline POINTAPI posizione_interruttore_cd{0, 0};               // switch CD
inline POINTAPI posizione_interruttore_vr{0, 0};               // switch VR
inline std::array<int32_t, 4> posizioni_x_spie_pmf{};          // px: PMF lamps 135, 130, 125, 105
inline std::array<int32_t, 4> posizioni_y_spie_pmf{};
inline POINTAPI posizione_rs_spia_ripetizione_accesa{0, 0};    // cab-signal lamp: repetition on
inline POINTAPI posizione_rs_spia_ac{0, 0};                    // cab-signal code lamps
inline POINTAPI posizione_rs_spia_75{0, 0};
inline POINTAPI posizione_rs_spia_120{0, 0};
inline POINTAPI posizione_rs_spia_180{0, 0};
inline POINTAPI posizione_rs_spia_270{0, 0};
inline POINTAPI posizione_rs_spia_vm{0, 0};
inline POINTAPI posizione_rs_spia_sv{0, 0};
inline POINTAPI posizione_rec_comando{0, 0};                   // REC button
inline POINTAPI posizione_rec_spia{0, 0};                      // REC lamp
inline POINTAPI posizione_spia_ir_aperto{0, 0};                // main-breaker-open lamp
inline POINTAPI posizione_spia_fari{0, 0};                     // headlight lamp
inline POINTAPI posizione_ridisegna_segnale{0, 0};             // redraw-signal button
inline POINTAPI posizione_display{0, 0};                       // notch display, top left

// --- Values last drawn by the desk painters (−1 forces the next drawing) --------------------
inline double velocita_disegnata = -1;                         // m/s: speedometer
inline double pressione_barilotto_disegnata = -1;              // bar: double gauge, equalising reservoir
inline double pressione_condotta_disegnata = -1;               // bar: double gauge, brake pipe
inline double pressione_serbatoi_principali_disegnata = -1;    // bar: main-reservoir gauge
inline double tensione_gs_1_disegnata = -1;                    // V: converter 1 voltmeter
inline double tensione_gs_2_disegnata = -1;                    // V: converter 2 voltmeter
inline double pressione_rubinetto_freno_disegnata = -1;        // bar: automatic brake handle
inline double leva_freno_moderabile_disegnata = -1;            // straight-air handle
inline double leva_regolazione_avviamento_disegnata = -1;      // lever positions 0…1
inline double leva_combinazione_disegnata = -1;
inline double leva_indebolimento_campi_disegnata = -1;
inline double leva_comando_manuale_disegnata = -1;
inline double leva_invertitore_disegnata = -1;

// --- Instrument colours of the E.444R's colour file "\444r\colori_444r.txt" ----------------
inline tipo_colore_strumento colore_tachimetro_lancetta;
inline tipo_colore_strumento colore_indicatore_tetto_velocita_rs;
inline tipo_colore_strumento colore_doppio_manometro_lancetta_barilotto;
inline tipo_colore_strumento colore_doppio_manometro_lancetta_condotta;
inline tipo_colore_strumento colore_manometro_lancetta_cilindri_freno_1;
inline tipo_colore_strumento colore_manometro_lancetta_cilindri_freno_2;
inline tipo_colore_strumento colore_manometro_lancetta_serbatoi_principali;
inline tipo_colore_strumento colore_voltmetro_linea_lancetta;
inline tipo_colore_strumento colore_amperometro_linea_lancetta;
inline tipo_colore_strumento colore_voltmetro_linea_digitale;
inline tipo_colore_strumento colore_amperometro_linea_digitale;
inline tipo_colore_strumento colore_voltmetro_batterie_lancetta;
inline tipo_colore_strumento colore_amperometro_batterie_lancetta;
inline tipo_colore_strumento colore_orologio_cifre;
inline tipo_colore_strumento colore_orologio_lancetta_ore;
inline tipo_colore_strumento colore_orologio_lancetta_minuti;
inline tipo_colore_strumento colore_orologio_lancetta_secondi;
inline tipo_colore_strumento colore_voltmetro_lancetta_gs1;
inline tipo_colore_strumento colore_voltmetro_lancetta_gs2;
inline tipo_colore_strumento colore_freno_moderabile_manopola_interno;
inline tipo_colore_strumento colore_freno_moderabile_manopola_bordo;
inline tipo_colore_strumento colore_freno_moderabile_leva_bordo;
inline tipo_colore_strumento colore_freno_moderabile_leva_interno;
inline tipo_colore_strumento colore_freno_continuo_leva_bordo;
inline tipo_colore_strumento colore_freno_continuo_leva_interno;
inline tipo_colore_strumento colore_freno_continuo_manopola_bordo;
inline tipo_colore_strumento colore_freno_continuo_manopola_interno;

}  // namespace vardomix

// =====================================================================================
// Desk painters and desk mouse: the drawn copies of the lamps, switches and read-outs, the
// knob places the mouse tests, the notch display state. −1 in a drawn copy forces a redraw.
// =====================================================================================
namespace vardomix {

// --- Lamps, switches and push buttons last drawn ---------------------------------------------
inline int32_t interruttore_gs_disegnato = -1;
inline int32_t interruttore_cd_disegnato = -1;
inline int32_t interruttore_cc_disegnato = -1;
inline int32_t ir_comando_apertura_disegnato = -1;
inline int32_t ir_comando_chiusura_disegnato = -1;
inline int32_t ir_chiuso_disegnato = -1;                 // main-breaker-open lamp (breaker state drawn)
inline int32_t rec_comando_disegnato = -1;
inline int32_t spia_rec_disegnata = -1;
inline int32_t chiave_banco_disegnata = -1;
inline int32_t interruttore_fari_alti_disegnato = -1;
inline int32_t pulsante_tromba_disegnato = -1;
inline int32_t sabbiere_disegnato = -1;
inline int32_t pulsante_fischio_disegnato = -1;
inline int32_t interruttore_fari_bassi_disegnato = -1;
inline int32_t pulsante_s_disegnato = -1;
inline std::array<double, 5> tempi_slittamento{};       // s per axle 1…4 before the anti-slip flag follows the slip flag; 1e6 parked

// --- Cab-signal lamps last drawn -----------------------------------------------------------------
inline int32_t rs_spia_riconoscimento_disegnata = -1;
inline int32_t rs_spia_prericonoscimento_disegnata = -1;
inline int32_t rs_spia_riarmo_freno_disegnata = -1;
inline int32_t rs_spia_ripetizione_accesa_disegnata = -1;
inline int32_t rs_spia_supero_rosso_disegnata = -1;
inline int32_t velocita_massima_treno_disegnata = -1;   // PMF selector and lamps last drawn (105…135)
inline int32_t stato_suono_freno = 0;                   // brake-air sound state; 2 set at the start of the cab signalling

// --- Notch display -----------------------------------------------------------------------------
inline int32_t display_modo = 0;                        // grouping letter: 0 none, 1 bar, 2 S, 3 P, 4 M
inline int32_t display_spia_vr = 0;                     // VR letter (resistor blowers)
inline int32_t display_spia_compressore = 0;            // C letter (compressor)
inline int32_t display_interdizione_trazione = 0;       // 1 while the traction interlock is shown
inline int32_t display_modo_disegnato = -1;
inline int32_t display_spia_vr_disegnata = -1;
inline int32_t display_spia_vm_disegnata = -1;

// --- Knob extents of the sliding levers (px, main window) as last drawn, for the mouse ---------
inline int32_t leva_regolazione_avviamento_y_min = 0;
inline int32_t leva_regolazione_avviamento_y_max = 0;
inline int32_t leva_combinazione_y_min = 0;
inline int32_t leva_combinazione_y_max = 0;
inline int32_t leva_indebolimento_campi_y_min = 0;
inline int32_t leva_indebolimento_campi_y_max = 0;
inline int32_t leva_comando_manuale_y_min = 0;
inline int32_t leva_comando_manuale_y_max = 0;
inline int32_t leva_invertitore_y_min = 0;
inline int32_t leva_invertitore_y_max = 0;
// Knob centres of the brake handles as last drawn (px, main window).
inline int32_t leva_freno_continuo_x = 0;
inline int32_t leva_freno_continuo_y = 0;
inline int32_t leva_freno_moderabile_x = 0;
inline int32_t leva_freno_moderabile_y = 0;

// --- Further-controls panel last drawn ----------------------------------------------------------
inline int32_t interruttore_primo_alzamento_disegnato = -1;
inline int32_t motori_esclusi_disegnati = -1;

}  // namespace vardomix
