#pragma once
// The ALe 642 on the test line, ready to run: one motor coach with a trailer and a driving
// trailer (three cars, 78 m), the unit's start-up from a scenario record written in code, and
// one frame of the models in the order of the run procedure (without the scenery, the desk
// and the sounds). The drawn copies the models compare are kept up to date as the desk would.
#include <cmath>
#include <string>

#include "frame/form2.h"
#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "scenario/controlli_configurazione.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "vehicles/ale642/ausiliari_ale642.h"
#include "vehicles/ale642/avvio_ale642.h"
#include "vehicles/ale642/freno_ale642.h"
#include "vehicles/ale642/leve_ale642.h"
#include "vehicles/ale642/moto_ale642.h"
#include "vehicles/ale642/pantografi_ale642.h"
#include "vehicles/ale642/servizi_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/ale642/trazione_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix::prova_ale642 {

// The bogie lists of the consist: n motor coaches and one driving trailer, no brake cut out.
inline void liste_carrelli(int motrici) {
  Combo3(2).Clear();
  for (int i = 0; i <= 2 * motrici; ++i) Combo3(2).AddItem(std::to_string(i));
  Combo3(2).ListIndex(0);
  Combo3(3).Clear();
  for (int i = 0; i <= 2; ++i) Combo3(3).AddItem(std::to_string(i));
  Combo3(3).ListIndex(0);
}

// The consist's values as the train configuration leaves them for "(Ale 642 + R 562 + Sp 763)".
inline void composizione(int motrici = 1) {
  liste_carrelli(motrici);
  variante_682 = 0;
  lunghezza_treno = 78;
  massa_treno = 149000;
  massa_frenata_treno = 172000;
  quota_massa_frenata_ft = 47.0 / 172;
  rapidita_frenatura = 1.0;
  volume_condotta = lunghezza_treno * 0.6 + 60;
  volume_condotta_principale = lunghezza_treno * 15;
  volume_serbatoi_principali = 200 * motrici + lunghezza_treno * 7;
  portata_compressore = 1400.0 / 60;
  posizione_relativa_pantografo_1 = -2.5;
  posizione_relativa_pantografo_2 = -21;
  posizione_relativa_pantografo_3 = 0;
}

// The record of a ready unit: batteries, pantograph 1, converter, compressors and breaker on,
// the pipe charged, brakes released, reverser in neutral.
inline tipo_condizioni_iniziali pronta() {
  tipo_condizioni_iniziali ci{};
  ci.pressione_serbatoi_principali = 8;
  ci.pressione_condotta_principale = 7;
  ci.pressione_condotta = 5.0;  // brake valve (becomes 5.1)
  ci.pressione_cilindri = 5.0;  // brake pipe
  ci.pressione_volume_freno = 5.0;
  ci.pressione_primo_alzamento = 5;
  ci.pantografo1 = 1;
  ci.interruttore_gs = 1;
  ci.interruttore_cc = 1;
  ci.interruttore_compressori = 1;
  ci.interruttore_rapido = 1;
  ci.batteria = 1;
  ci.capacita_batterie = 70;
  ci.carica_batterie = 80;
  ci.parametri[18] = 25;  // electric brake: cut-off, engagement, cut-off with the train brake on (km/h)
  ci.parametri[19] = 35;
  ci.parametri[23] = 20;
  return ci;
}

// The test line with the ALe 642 started from the record.
inline void prepara(const tipo_condizioni_iniziali& ci = pronta(), int motrici = 1) {
  carica_linea_prova();
  tipo_mezzo = "642";
  scenario.mezzi = "642 (Ale 642 + R 562 + Sp 763)";
  composizione(motrici);
  regime_freno = 0.2;
  scenario.condizioni_iniziali = ci;
  ale642_inizializza();
  ale642_condizioni_iniziali();
  aggiorna_riferimenti_posizione();
  ale642_pantografi_linea(0);
  ale642_inizio_rs();
}

// What the desk records after drawing.
inline void disegna_come_il_banco() {
  interruttore_t1_disegnato = interruttore_t1;
  interruttore_t2_disegnato = interruttore_t2;
  ir_chiuso_disegnato = ir_chiuso;
  chiave_banco_disegnata = chiave_banco;
  commutatore_motori_disegnato = commutatore_motori;
  interruttore_prova_lampade_disegnato = interruttore_prova_lampade;
}

// One frame of dt s: the models in the run procedure's order, then the yield in which the
// hidden form's timers fire on the test clock.
inline void fotogramma(double dt = 0.05) {
  passo_tempo = dt;
  ora_simulata += dt;
  ale642_leve();
  ale642_compressore_primo_alzamento();
  ale642_batteria_servizi();
  ale642_corrente_ausiliari();
  ale642_trazione();
  ale642_pantografi_linea(1);
  ale642_aggiorna_suoni();
  ale642_moto();
  ale642_compressore();
  aggiorna_riferimenti_posizione();
  disegna_come_il_banco();
  orologio_prova_avanza(dt * 1000);
  esegui_timer_scaduti();
}

inline void per(double secondi, double dt = 0.05) {
  const long n = std::lround(secondi / dt);
  for (long i = 0; i < n; ++i) fotogramma(dt);
}

}  // namespace vardomix::prova_ale642
