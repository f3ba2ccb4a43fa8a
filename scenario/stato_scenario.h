#pragma once
// Shared state of the scenario, line and consist data: the loaded scenario and its two line
// tables, the tables derived from them after loading, the consist values and the chaining
// flags. Every subsystem reads these directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// --- the loaded scenario ------------------------------------------------------------------
inline tipo_scenario scenario;                  // the scenario record
inline std::vector<tipo_segmento> segmenti_linea;  // object table, sections 0..numero_tratti_linea
inline std::vector<tipo_punto> punti_linea;        // route geometry, metres 0..numero_punti_linea
inline int32_t numero_punti_linea = 0;   // upper bound of punti_linea (route length + 7,000)
inline int32_t numero_tratti_linea = 0;  // upper bound of segmenti_linea
inline double posizione_iniziale_scenario = 0;  // m, train position when the load began

// Values noted at each load, for a restart after a change of consist.
inline double penalita_servizio_iniziale = 0;
inline double errori_conduzione_iniziali = 0;
inline double punti_penalita_iniziali = 0;
inline double riserva_sabbia_iniziale = 0;  // s of sanding
inline double ora_simulata_iniziale = 0;    // s since midnight

// --- chaining -----------------------------------------------------------------------------
inline int32_t scenario_successivo_caricato = 0;  // 1 from a chain request until the next run settles
inline int32_t zona_registrazione_attiva = 0;     // 1 = the run recording continues into the next scenario

// --- derived tables -----------------------------------------------------------------------
// A speed restriction between two line positions.
struct tipo_velocita_tratto {
  int32_t inizio = 0;    // m
  int32_t fine = 0;      // m
  uint8_t velocita = 0;  // units of 5 km/h
};
inline constexpr int massimo_velocita_deviate = 100;  // usable entries 1..100
inline std::array<tipo_velocita_tratto, 101> velocita_deviate{};  // diverging-route restrictions
inline std::array<tipo_velocita_tratto, 101> rallentamenti{};     // temporary slow-downs

inline constexpr int massimo_montagne = 300;
inline std::array<int32_t, 301> inizi_montagne{};  // tunnel starts, m, from index 1
inline std::array<int32_t, 301> fini_montagne{};   // tunnel ends, m, from index 1
inline int32_t numero_montagne = 0;

// One ground-colour band change.
struct tipo_colore_suolo {
  uint8_t rosso = 0;
  uint8_t verde = 0;
  uint8_t blu = 0;
  int32_t posizione = 0;  // m
};
inline constexpr int massimo_colori_suolo = 300;
inline std::array<tipo_colore_suolo, 301> colori_suolo_1{};
inline std::array<tipo_colore_suolo, 301> colori_suolo_2{};
inline std::array<tipo_colore_suolo, 301> colori_suolo_3{};
inline std::array<tipo_colore_suolo, 301> colori_suolo_4{};
inline int32_t contatore_colori_suolo_1 = 0;  // drawing cursors into the four tables
inline int32_t contatore_colori_suolo_2 = 0;
inline int32_t contatore_colori_suolo_3 = 0;
inline int32_t contatore_colori_suolo_4 = 0;

// Rolling table of catenary pole-type changes ahead of the train.
struct tipo_tabella_paloni {
  std::array<int32_t, 9> posizioni{};  // start metre of each change, 0 = empty
  std::array<int32_t, 9> tipi{};       // pole type from that metre on
  int32_t cursore = 0;                 // sorting cursor, 1..8
};
inline tipo_tabella_paloni tabella_paloni;

// --- consist values -----------------------------------------------------------------------
inline double massa_treno = 0;                // kg
inline double massa_frenata_treno = 0;        // kg
inline double massa_frenata_locomotiva = 0;   // kg
inline double massa_rimorchiata = 0;          // kg
inline double percentuale_massa_frenata = 0;  // %
inline int32_t velocita_massima_treno = 0;    // braked-mass percentage rounded down to 5, % (not a speed)
inline int32_t numero_rotabili_rimorchiati = 0;
inline int32_t numero_rotabili_freno_escluso = 0;
inline int32_t taglio_escluso = 0;            // 1 = no hauled vehicles, no cut at the stop
inline double rapidita_frenatura = 0;         // 1/s, rate of the brake forces' first-order lag
inline double quota_massa_frenata_ft = 0;     // share 0..1 of braked mass on blocks (ALe 642: on motor cars)
inline int32_t servizio_viaggiatori = 0;      // 2 passenger service, 1 none, 0 not set
inline int32_t tipo_porte = 0;                // door type 0..5
inline int32_t condotta_principale_collegata = 0;  // 1 = main-reservoir pipe along the train
inline int32_t fine_rallentamento_in_coda = 0;     // 1 = slow-downs end after the whole train has passed
inline int32_t configurazione_in_aggiornamento = 0;  // −1 while the configuration is loaded or computed

// --- saved run state ---------------------------------------------------------------------
inline int32_t ripristino_salvataggio_avvio = 0;  // 1 right after a saved run was restored: the vehicle start-up keeps it
inline int32_t ripristino_salvataggio = 0;        // 1 right after a saved run was restored: the models take it over
inline int32_t ripristino_salvataggio_freni = 0;  // 1 right after a saved run was restored: the brake models take it over
inline int32_t slot_salvataggio = 0;              // slot 0, 1, 2 of the last save or open command

// -1 after the train configuration changed: the brake model takes its new forces at once.
inline int32_t freno_da_reinizializzare = 0;

}  // namespace vardomix
