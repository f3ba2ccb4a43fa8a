// The default scenario's events in a scripted run: the message after Prato Centrale, the
// station chime at the stop of Prato Santa Lucia, the fog bank towards Vaiano and the brake
// test during the stop at Vaiano.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/directsound.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/controllo_velocita.h"
#include "supervision/fermate.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix::prova_eventi_scenario_predefinito {
namespace {

// Brakes to the stopping point of the current station and stands until the stop is registered.
void ferma_al_punto(VeicoloProva& treno, const tipo_stazione& st) {
  ASSERT_TRUE(treno.fino_a(10, st.inizio + 60));
  mt_calcola_d_punto_fermata_stazione();
  ASSERT_LT(distanza_punto_fermata, 100000);
  ASSERT_TRUE(treno.fino_a(5, posizione_treno + distanza_punto_fermata));
  ASSERT_TRUE(treno.sosta(1));
  ASSERT_EQ(fermata_effettuata, 1);
}

TEST(EventiScenarioPredefinito, MessageChimeFogAndBrakeTestInARun) {
  orologio_prova_passo_lettura(0);
  CartellaProva cartella;
  azzera_stato_supervisione();
  percorso_programma = cartella_base();
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  ASSERT_NO_FATAL_FAILURE(carica_scenario_predefinito_senza_fatali());
  crea_directsound();
  EXPECT_EQ(file_messaggi_scenario[1], "messaggio1.txt");
  EXPECT_EQ(file_suoni_scenario[1], "suono1.wav");
  intensita_nebbia = intensita_nebbia_obiettivo = 0;
  eventi_suono_scenario.fill({});
  ultima_sezione_suoni = 0;

  const tipo_stazione& prato = scenario.stazioni[1];
  const tipo_stazione& santa_lucia = scenario.stazioni[2];
  const tipo_stazione& vaiano = scenario.stazioni[3];
  VeicoloProva::metti(std::max<double>(prato.fine - 116, scenario.condizioni_iniziali.posizione_iniziale));
  posizione_treno_arresto = posizione_treno;
  fermata_effettuata = 1;
  porte_aperte = porte_chiuse = 1;
  pressione_serbatoi_principali = 8;
  pressione_condotta = 5;
  forza_frenante = 0;
  mt_test_posizione_oltre_segnale_partenza();
  v_nessun_controllo_Click();

  VeicoloProva treno(0.1);
  ASSERT_TRUE(fino_a_che(treno, 0, 400, [] { return stazione_corrente == 1 && partenza_via_libera(); }));
  ASSERT_TRUE(fino_a_che(treno, 0, 300, [] { return partenza_libera == 1 && salita_completata == 1; }));

  // Leaving Prato: the message window opens at 1,075 m for 22.6 s.
  ASSERT_TRUE(treno.fino_a(15, 1070));
  EXPECT_FALSE(Form1.RichTextBox2.Visible());
  ASSERT_TRUE(treno.fino_a(15, 1080));
  ASSERT_TRUE(Form1.RichTextBox2.Visible());
  EXPECT_NE(Form1.RichTextBox2.Text().find("prova del freno"), std::string::npos);
  ASSERT_TRUE(treno.marcia(15, 22));
  EXPECT_TRUE(Form1.RichTextBox2.Visible());
  ASSERT_TRUE(treno.marcia(15, 1));
  EXPECT_FALSE(Form1.RichTextBox2.Visible());

  // Prato Santa Lucia: once the stop is registered the chime starts after its second.
  ASSERT_TRUE(treno.fino_a(15, 1300));
  ASSERT_TRUE(treno.fino_a(25, santa_lucia.inizio));
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 0);
  ASSERT_NO_FATAL_FAILURE(ferma_al_punto(treno, santa_lucia));
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 1);  // queued at 2,725 m, waiting for its second
  EXPECT_FALSE(suona(buffer_scenario_1));
  ASSERT_TRUE(treno.sosta(1.5));
  EXPECT_TRUE(suona(buffer_scenario_1));
  EXPECT_EQ(eventi_suono_scenario[1].numero_suono, 0);
  ASSERT_TRUE(fino_a_che(treno, 0, 300, [] { return partenza_libera == 1 && salita_completata == 1; }));

  // The fog bank from 3,500 m, thinning out beyond 6,250 m.
  ASSERT_TRUE(treno.fino_a(15, 3450));
  EXPECT_EQ(intensita_nebbia, 0);
  ASSERT_TRUE(treno.fino_a(25, 3500));
  EXPECT_EQ(intensita_nebbia, 220);
  EXPECT_EQ(colore_nebbia_rgb.rosso, 205);
  ASSERT_TRUE(treno.fino_a(28, 6300));
  EXPECT_LT(intensita_nebbia, 220);
  ASSERT_TRUE(treno.fino_a(28, 7500));
  EXPECT_EQ(intensita_nebbia, 0);

  // Vaiano: the brake test of the stop, after its 20 s of waiting.
  ASSERT_NO_FATAL_FAILURE(ferma_al_punto(treno, vaiano));
  EXPECT_EQ(stato_prova_freno, 1);
  EXPECT_EQ(attesa_prova_freno, 20);
  ASSERT_TRUE(treno.sosta(19));
  EXPECT_EQ(stato_prova_freno, 1);
  ASSERT_TRUE(fino_a_che(treno, 0, 2, [] { return stato_prova_freno == 3; }));  // released, pipe charged
  pressione_condotta = 3.5;  // the driver applies the brake
  forza_frenante = 50000;
  ASSERT_TRUE(fino_a_che(treno, 0, 12, [] { return stato_prova_freno == 4; }));
  pressione_condotta = 5;
  forza_frenante = 0;
  ASSERT_TRUE(fino_a_che(treno, 0, 7, [] { return prova_freno_eseguita == 1; }));
  EXPECT_EQ(stato_prova_freno, 0);
  EXPECT_FALSE(treno.corsa_terminata());

  rilascia_suoni();
  imposta_risposta_finestre(nullptr);
}

}  // namespace
}  // namespace vardomix::prova_eventi_scenario_predefinito
