// The default scenario driven by the scripted vehicle: the departure signal of Prato Centrale
// clears at the full minute, the run to Prato Santa Lucia is supervised for speed (the excess
// is counted in service penalties) and the stop there is registered.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/controllo_velocita.h"
#include "supervision/fermate.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_scenario_predefinito {
namespace {

TEST(ScenarioPredefinito, PartenzaFermataEPenalitaDiVelocita) {
  CartellaProva cartella;
  azzera_stato_supervisione();
  percorso_programma = cartella.percorso();
  ASSERT_NO_FATAL_FAILURE(carica_scenario_predefinito_senza_fatali());
  ASSERT_GE(scenario.stazioni[2].inizio, 1000);

  // The vehicle's start: standing 116 m before the end of the first station, stop made,
  // doors open, air charged.
  const tipo_stazione& prima = scenario.stazioni[1];
  const tipo_stazione& seconda = scenario.stazioni[2];
  VeicoloProva::metti(std::max<double>(prima.fine - 116, scenario.condizioni_iniziali.posizione_iniziale));
  posizione_treno_arresto = posizione_treno;
  fermata_effettuata = 1;
  porte_aperte = 1;
  porte_chiuse = 1;
  pressione_serbatoi_principali = 8;
  mt_test_posizione_oltre_segnale_partenza();
  v_nessun_controllo_Click();  // the excess is only counted

  VeicoloProva treno(0.1);
  // Prato Centrale departs at the full minute: the signal is assigned then, and shows after
  // the 3 s delay.
  ASSERT_TRUE(fino_a_che(treno, 0, 400, [] { return stazione_corrente == 1 && partenza_via_libera(); }));
  const double orario = prima.orario;
  EXPECT_GE(ora_simulata, orario + 2.9);
  EXPECT_LE(ora_simulata, orario + 3.6);
  // Dwell and passenger exchange, then the train may leave.
  ASSERT_TRUE(fino_a_che(treno, 0, 300, [] { return partenza_libera == 1 && salita_completata == 1; }));
  EXPECT_EQ(penalita_servizio, 0);

  // Out of Prato within the line speeds, then 10 km/h too fast for ten seconds.
  ASSERT_TRUE(treno.fino_a(15, 1300));  // 54 km/h (60)
  ASSERT_TRUE(treno.fino_a(25, 2000));  // 90 km/h (100)
  EXPECT_EQ(penalita_servizio, 0);
  ASSERT_TRUE(treno.marcia(130 / 3.6, 10));  // 130 km/h where 120 are allowed
  EXPECT_EQ(velocita_ammessa, 120);
  // Each check (every 5 s) costs the excess over 120 km/h + 0.3 m/s, less 0.5, plus 1.
  const double eccesso = (130 - 120 - 0.3 * 3.6) - 0.5 + 1;
  const double controlli = std::round(penalita_servizio / eccesso);
  EXPECT_GE(controlli, 1);
  EXPECT_LE(controlli, 2);
  EXPECT_NEAR(penalita_servizio, controlli * eccesso, 0.05);
  const double penalita_velocita = penalita_servizio;

  // Slow down for Prato Santa Lucia and stop at its stopping point.
  ASSERT_TRUE(treno.fino_a(10, seconda.inizio + 60));
  ASSERT_EQ(stazione_corrente, 2);
  mt_calcola_d_punto_fermata_stazione();
  ASSERT_LT(distanza_punto_fermata, 100000);
  ASSERT_TRUE(treno.fino_a(5, posizione_treno + distanza_punto_fermata));
  ASSERT_TRUE(treno.sosta(1));
  EXPECT_EQ(fermata_effettuata, 1);
  EXPECT_LE(errore_fermata, 1);
  EXPECT_NEAR(ora_fermata, ora_simulata - 0.5, 0.15);
  EXPECT_EQ(penalita_servizio, penalita_velocita);  // a good stop costs nothing
  EXPECT_FALSE(treno.corsa_terminata());
}

}  // namespace
}  // namespace vardomix::prova_scenario_predefinito
