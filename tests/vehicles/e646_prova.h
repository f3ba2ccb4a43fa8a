#pragma once
// The E.646 on the test line, ready to run: a consist of a given mass, the locomotive's
// start-up from a scenario record written in code, and one frame of the models in the order
// of the run procedure (without the scenery, the desk and the sounds).
#include <cmath>

#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/ausiliari_e646.h"
#include "vehicles/e646/avvio_e646.h"
#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/combinatore_e646.h"
#include "vehicles/e646/leve_e646.h"
#include "vehicles/e646/moto_e646.h"
#include "vehicles/e646/pantografi_e646.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/trazione_e646.h"

namespace vardomix::prova_e646 {

// A consist of `tonnellate` t in all (locomotive 110 t), 90 % braked, half on blocks.
inline void composizione(double tonnellate) {
  massa_treno = tonnellate * 1000;
  massa_frenata_locomotiva = 110000;
  massa_frenata_treno = 0.9 * massa_treno;
  quota_massa_frenata_ft = 0.5;
  rapidita_frenatura = 0.5;
  volume_condotta = lunghezza_treno * 0.8 + 60;
  volume_condotta_principale = lunghezza_treno * 4 + 30;
  Combo_loc_f.Text("50");
  Check_condotta_principale.Value(vbUnchecked);
}

// The test line with the E.646 standing, pantograph 2 up, main breaker closed, air charged,
// brakes released, reverser neutral, handle at 0.
inline void prepara(double tonnellate = 400) {
  carica_linea_prova();
  tipo_mezzo = "646";
  scenario.mezzi = "646";
  banco_presente = 0;
  composizione(tonnellate);
  regime_freno = 0;
  tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  ci = tipo_condizioni_iniziali{};
  ci.pressione_serbatoi_principali = 8.5;
  ci.pressione_condotta_principale = 5;
  ci.pressione_condotta = 5.0;  // brake valve (becomes 5.1)
  ci.pressione_cilindri = 5.0;  // brake pipe
  ci.pressione_volume_freno = 5.0;
  ci.pressione_primo_alzamento = 5;
  ci.pantografo2 = 1;
  ci.interruttore_cc = 1;
  ci.interruttore_rapido = 1;
  ci.interruttore_compressori = 1;
  ci.pulsante_c2 = 1;
  ci.batteria = 1;
  ci.capacita_batterie = 100;
  ci.carica_batterie = 90;
  e646_inizializza();
  e646_condizioni_iniziali();
  aggiorna_riferimenti_posizione();
  int32_t modo = 0;
  e646_pantografi_linea(modo);
  e646_inizio_rs();
}

// One frame of `dt` s: the models in the run procedure's order, the painters' drawn copies,
// then the yield in which the hidden form's timers fire on the test clock.
inline void fotogramma(double dt = 0.05) {
  passo_tempo = dt;
  ora_simulata += dt;
  e646_leve();
  e646_combinatore();
  e646_compressore_primo_alzamento();
  e646_batteria_servizi();
  e646_corrente_ausiliari();
  e646_trazione();
  int32_t modo = 1;
  e646_pantografi_linea(modo);
  e646_aggiorna_suoni();
  e646_moto();
  e646_compressore();
  aggiorna_riferimenti_posizione();
  e646_disegna_spie();
  e646_disegna_roncola();
  orologio_prova_avanza(dt * 1000);
  esegui_timer_scaduti();
}

inline void per(double secondi, double dt = 0.05) {
  const long n = std::lround(secondi / dt);
  for (long i = 0; i < n; ++i) fotogramma(dt);
}

}  // namespace vardomix::prova_e646
