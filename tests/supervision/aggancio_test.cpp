// Uncoupling, coupling timers and the task end, on the test clock: the uncoupling states move
// only under their conditions, the link force and its timer, the end step after the
// locomotive has stopped; the coupling timers' chain; the timers wait while the run is paused.
#include <gtest/gtest.h>

#include "frame/form2.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "scenario/controlli_configurazione.h"
#include "supervision/aggancio.h"
#include "tests/support/veicolo_prova.h"
#include "tests/supervision/eventi_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova::prova_aggancio {
namespace {

class Taglio : public ProvaEventi {
 protected:
  void SetUp() override {
    ProvaEventi::SetUp();
    rec_comando = 0;
    VeicoloProva::metti(1000);
  }
  void TearDown() override {
    rec_comando = 0;
    ProvaEventi::TearDown();
  }
  static void avanza(double ms) {
    orologio_prova_avanza(ms);
    esegui_timer_scaduti();
  }
};

TEST_F(Taglio, StatesOnTheTestClock) {
  VeicoloProva treno(0.1);
  stato_taglio = 1;  // the final stop asked for it
  ASSERT_TRUE(treno.sosta(39.8));
  EXPECT_EQ(stato_taglio, 1);
  ASSERT_TRUE(treno.sosta(0.4));
  ASSERT_EQ(stato_taglio, 2);  // first discharge after 40 s

  // The second discharge counts only standing with the REC switch off.
  ASSERT_TRUE(treno.marcia(0.5, 40));
  EXPECT_EQ(stato_taglio, 2);
  rec_comando = 1;
  ASSERT_TRUE(treno.sosta(40));
  EXPECT_EQ(stato_taglio, 2);
  rec_comando = 0;
  ASSERT_TRUE(treno.sosta(29.7));
  EXPECT_EQ(stato_taglio, 2);
  ASSERT_TRUE(treno.sosta(0.5));
  ASSERT_EQ(stato_taglio, 3);
  const double punto = punto_taglio;
  EXPECT_EQ(punto, posizione_treno);

  // Pushed back 0.2 m: 150,000 N and the link timer runs; eased to 0.15 m it stops.
  VeicoloProva::metti(punto - 0.2);
  ASSERT_TRUE(treno.sosta(0.1));
  EXPECT_NEAR(forza_aggancio, 150000, 1e-3);
  EXPECT_TRUE(Form2.Timer_taglio_sgancio_maglia.Enabled());
  ASSERT_TRUE(treno.sosta(20));
  VeicoloProva::metti(punto - 0.15);
  ASSERT_TRUE(treno.sosta(0.1));
  EXPECT_NEAR(forza_aggancio, 112500, 1e-3);
  EXPECT_FALSE(Form2.Timer_taglio_sgancio_maglia.Enabled());
  // Driving forward: set back onto the link every frame, the force of that frame pulling
  // it back (the frame's own motion then moves it 0.1 m again).
  VeicoloProva::metti(punto);
  ASSERT_TRUE(treno.fotogramma(1));
  ASSERT_TRUE(treno.fotogramma(1));
  EXPECT_NEAR(forza_aggancio, -0.1 * 750000, 1e-3);
  EXPECT_NEAR(posizione_treno, punto + 0.1, 1e-9);
  // Never farther back than the buffer stroke.
  VeicoloProva::metti(punto - 1);
  ASSERT_TRUE(treno.sosta(0.1));
  EXPECT_NEAR(posizione_treno, punto - 0.35, 1e-9);
  // A push held for 30 s lifts the link.
  VeicoloProva::metti(punto - 0.2);
  ASSERT_TRUE(treno.sosta(29.7));
  EXPECT_EQ(stato_taglio, 3);
  ASSERT_TRUE(treno.sosta(0.5));
  ASSERT_EQ(stato_taglio, 4);

  // The locomotive runs off 100 m and stops: the end comes 7 s later.
  ASSERT_TRUE(treno.marcia(5, 20));
  EXPECT_EQ(forza_aggancio, 0);
  EXPECT_EQ(tempo_fine_scenario, 0);
  ASSERT_TRUE(treno.sosta(6.8));
  EXPECT_EQ(tempo_fine_scenario, 0);
  ASSERT_TRUE(treno.sosta(0.4));
  EXPECT_EQ(tempo_fine_scenario, 1);
  EXPECT_EQ(stazionamento_richiesto, 0);
}

TEST_F(Taglio, StablingTaskInsteadOfTheEndAndAPausedRunEndsOnResuming) {
  scenario.condizioni_iniziali.parametri[2] = 1;
  stato_taglio = 4;
  punto_taglio = posizione_treno;
  velocita_treno = 0;
  ora_taglio = Timer();
  avanza(60000);  // a minute of pause: the computer's clock runs on
  ogg_taglio();
  EXPECT_EQ(stazionamento_richiesto, 1);
  EXPECT_EQ(tempo_fine_scenario, 0);
}

TEST_F(Taglio, TimersWaitWhileThePauseLastsAndTheLinkEmptiesTheConsist) {
  ComboBox& numero = Combo_rotabili_numero(0);
  numero.Clear();
  for (const char* v : {" 0", " 1", " 2"}) numero.AddItem(v);
  numero.ListIndex(2);

  stato_taglio = 3;
  Form2.Timer_taglio_sgancio_maglia.Enabled(true);
  pausa_attiva = -1;
  avanza(31000);
  EXPECT_EQ(stato_taglio, 3);
  EXPECT_TRUE(Form2.Timer_taglio_sgancio_maglia.Enabled());
  pausa_attiva = 0;
  avanza(30000);
  EXPECT_EQ(stato_taglio, 4);
  EXPECT_FALSE(Form2.Timer_taglio_sgancio_maglia.Enabled());
  EXPECT_EQ(numero.ListIndex(), 0);
}

TEST_F(Taglio, CouplingTimersChainToTheEnd) {
  Form2.timer_aggancio_meccanico.Enabled(true);
  avanza(14900);
  EXPECT_EQ(stato_aggancio, 0);
  avanza(200);
  EXPECT_EQ(stato_aggancio, 3);  // link coupled
  EXPECT_TRUE(Form2.timer_aggancio_pneumatico.Enabled());
  avanza(15050);
  EXPECT_EQ(stato_aggancio, 4);  // the vehicles are added
  EXPECT_TRUE(Form2.timer_aggancio_fine.Enabled());
  avanza(29900);
  EXPECT_EQ(tempo_fine_scenario, 0);
  avanza(200);
  EXPECT_EQ(tempo_fine_scenario, 1);
}

TEST_F(Taglio, CouplingTooFastEndsTheRun) {
  std::vector<esito_supervisione> esiti;
  gancio_esiti_supervisione = [&](const esito_supervisione& e) { esiti.push_back(e); };
  Form2.Timer_aggancio_errore.Enabled(true);
  avanza(3100);
  ASSERT_EQ(esiti.size(), 1u);
  EXPECT_TRUE(esiti[0].fine_corsa);
  EXPECT_EQ(esiti[0].testo, 420);
  gancio_esiti_supervisione = nullptr;
}

}  // namespace
}  // namespace vardomix::prova::prova_aggancio
