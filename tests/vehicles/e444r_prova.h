#pragma once
// The E.444R on the test line, ready to run: a consist of a given mass, the locomotive's
// start-up from a scenario record written in code, and one frame of the models in the order
// of the run procedure (without the scenery, the desk and the sounds). The desk painters'
// drawn copies that the models compare are kept up to date as the painters would.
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
#include "vehicles/e444r/batteria_e444r.h"
#include "vehicles/e444r/circuito_trazione_e444r.h"
#include "vehicles/e444r/compressori_e444r.h"
#include "vehicles/e444r/costanti_e444r.h"
#include "vehicles/e444r/manovre_e444r.h"
#include "vehicles/e444r/moto_e444r.h"
#include "vehicles/e444r/pantografi_e444r.h"
#include "vehicles/e444r/reostati_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r {

// A consist of `tonnellate` t in all (locomotive 84 t), 90 % braked, half on blocks.
inline void composizione(double tonnellate) {
  massa_treno = tonnellate * 1000;
  massa_frenata_locomotiva = 84000;
  massa_frenata_treno = 0.9 * massa_treno;
  quota_massa_frenata_ft = 0.5;
  rapidita_frenatura = 0.5;
  volume_condotta = lunghezza_treno * 0.8 + 60;
  volume_condotta_principale = lunghezza_treno * 4 + 30;
  Combo_loc_f.Text("50");
  Check_condotta_principale.Value(vbUnchecked);
}

// The test line with the E.444R standing, pantograph 1 up, main breaker closed, desk ready,
// air charged, brakes released, reverser neutral, combinator off.
inline void prepara(double tonnellate = 400) {
  carica_linea_prova();
  tipo_mezzo = "444R";
  scenario.mezzi = "444R";
  composizione(tonnellate);
  regime_freno = 0;
  tipo_condizioni_iniziali& ci = scenario.condizioni_iniziali;
  ci = tipo_condizioni_iniziali{};
  ci.pressione_serbatoi_principali = 8.5;
  ci.pressione_condotta_principale = 5;
  ci.pressione_condotta = 5.0;   // brake valve (becomes 5.1)
  ci.pressione_cilindri = 5.0;   // brake pipe
  ci.pressione_volume_freno = 5.0;
  ci.pressione_primo_alzamento = 5;
  ci.pantografo1 = 1;
  ci.interruttore_gs = 1;
  ci.interruttore_cc = 1;
  ci.interruttore_rapido = 1;
  ci.batteria = 1;
  ci.capacita_batterie = 100;
  ci.carica_batterie = 90;
  ci.corrente_regolazione = 300;
  e444r_inizializza();
  e444r_condizioni_iniziali();
  aggiorna_riferimenti_posizione();
  e444r_pantografi_linea(0);
}

// What the desk painters record after drawing.
inline void disegna_come_il_banco() {
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
  interruttore_vr_disegnato = interruttore_vr;
  indebolimento_campo_disegnato = indebolimento_campo;
}

// One frame of `dt` s: the models in the run procedure's order, then the yield in which the
// hidden form's timers fire on the test clock.
inline void fotogramma(double dt = 0.05) {
  passo_tempo = dt;
  ora_simulata += dt;
  e444r_leve();
  e444r_compressore_primo_alzamento();
  e444r_batteria_servizi();
  e444r_trazione();
  e444r_pantografi_linea(1);
  e444r_moto();
  e444r_compressore();
  aggiorna_riferimenti_posizione();
  e444r_temperature_reostato();
  disegna_come_il_banco();
  orologio_prova_avanza(dt * 1000);
  esegui_timer_scaduti();
}

inline void per(double secondi, double dt = 0.05) {
  const long n = std::lround(secondi / dt);
  for (long i = 0; i < n; ++i) fotogramma(dt);
}

}  // namespace vardomix::prova_e444r
