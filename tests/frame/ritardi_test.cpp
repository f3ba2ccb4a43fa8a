/*
 * Drives the delay timers of Form2 with a test clock and checks when their handlers act. scorri
 * moves the clock on and runs the expired timers; the handlers then change shared state such as
 * stato_banco, ir_chiuso and the pantograph flags, and either stop their timer, give it a new
 * interval or let it repeat. While pausa_attiva is set, the delays tested with it do not end.
 */
#include <gtest/gtest.h>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"

namespace prova_ritardi {

using namespace vardomix;

namespace {

class Ritardi : public ::testing::Test {
protected:
  void SetUp() override {
    // Reading the clock does not move it, so ticks fall on exact multiples of the 10 ms step in
    // scorri.
    orologio_prova_passo_lettura(0);
    pausa_attiva = 0;
    stato_banco = 0;
  }
  // Form2 outlives a test, so a timer left enabled could fire in the next one.
  void TearDown() override {
    for (ControlloTimer* t : {&Form2.Timer_444r_gs_ritardo_attivazione, &Form2.Timer_ir, &Form2.Timer_ritardo_marmotta_segnale,
                              &Form2.Timer1, &Form2.Timer_pantografo1s, &Form2.Timer_pantografo2g, &Form2.Timer_generale[1]})
      t->Enabled(false);
    pausa_attiva = 0;
  }
  // The program yields every 10 ms for the given time.
  static void scorri(double ms) {
    for (double t = 0; t < ms; t += 10) {
      orologio_prova_avanza(10);
      esegui_timer_scaduti();
    }
  }
};

}  // namespace

// This has to run before the tests that change intervals, such as 1000 for Timer_ir, because
// TearDown does not put them back.
TEST_F(Ritardi, IntervalliDelModulo) {
  EXPECT_EQ(Form2.Timer_444r_attesa_transizione.Interval(), 1600);
  EXPECT_EQ(Form2.Timer_generale[1].Interval(), 700);
  EXPECT_EQ(Form2.Timer_generale[2].Interval(), 400);
  EXPECT_EQ(Form2.Timer_ir.Interval(), 1);
  EXPECT_EQ(Form2.Timer_ritardo_ac_frenatura.Interval(), 1200);
  EXPECT_EQ(Form2.Timer1.Interval(), 3000);
  EXPECT_EQ(Form2.Timer_mt_fermata_treno.Interval(), 500);
  EXPECT_FALSE(Form2.Timer_ritardo_marmotta_segnale.Enabled());
}

// From state 0: 1 at once, 2 after 6 s, 3 after a further 4 s, 4 after a further 6 s.
TEST_F(Ritardi, AccensioneBancoInSediciSecondi) {
  ControlloTimer& t = Form2.Timer_444r_gs_ritardo_attivazione;
  stato_banco = 1;  // what the vehicle's desk power-up does from state 0
  t.Enabled(false);
  t.Interval(6000);
  t.Enabled(true);
  scorri(5990);
  EXPECT_EQ(stato_banco, 1);
  scorri(10);
  EXPECT_EQ(stato_banco, 2);
  // The handler itself sets the length of the next stage.
  EXPECT_EQ(t.Interval(), 4000);
  scorri(3990);
  EXPECT_EQ(stato_banco, 2);
  scorri(10);
  EXPECT_EQ(stato_banco, 3);
  EXPECT_EQ(t.Interval(), 6000);
  scorri(6000);
  EXPECT_EQ(stato_banco, 4);
  EXPECT_FALSE(t.Enabled());
  scorri(20000);
  EXPECT_EQ(stato_banco, 4);
}

// The stage follows from stato_banco, not from a count of ticks: from 3, one tick reaches 4 and
// stops the timer.
TEST_F(Ritardi, AccensioneBancoRiabilitataDaTre) {
  ControlloTimer& t = Form2.Timer_444r_gs_ritardo_attivazione;
  stato_banco = 3;
  t.Interval(6000);
  t.Enabled(true);
  scorri(6000);
  EXPECT_EQ(stato_banco, 4);
  EXPECT_FALSE(t.Enabled());
}

// This timer keeps running after a tick, so a breaker that has been opened is closed again at the
// next one.
TEST_F(Ritardi, InterruttoreRichiusoAOgniScatto) {
  ControlloTimer& t = Form2.Timer_ir;
  t.Interval(1000);
  ir_chiuso = 0;
  t.Enabled(true);
  scorri(1000);
  EXPECT_EQ(ir_chiuso, 1);
  ir_chiuso = 0;  // opened while the closing control is still held
  scorri(1000);
  EXPECT_EQ(ir_chiuso, 1);
  EXPECT_TRUE(t.Enabled());
}

TEST_F(Ritardi, UnoScattoSoloPoiSiFerma) {
  pantografo_1_alzato = 0;
  pantografo_2_alzato = 1;
  Form2.Timer_pantografo1s.Interval(4000);
  Form2.Timer_pantografo1s.Enabled(true);
  Form2.Timer_pantografo2g.Interval(1000);
  Form2.Timer_pantografo2g.Enabled(true);
  Form2.Timer_generale[1].Enabled(true);
  // Counted from here, the ticks come at 700, 1000 and 4000 ms: 690 + 10, then 290 + 10, then
  // 3000.
  scorri(690);
  EXPECT_TRUE(Form2.Timer_generale[1].Enabled());
  scorri(10);
  EXPECT_FALSE(Form2.Timer_generale[1].Enabled());  // 700 ms, then stopped
  scorri(290);
  EXPECT_EQ(pantografo_2_alzato, 1);
  scorri(10);
  EXPECT_EQ(pantografo_2_alzato, 0);
  EXPECT_FALSE(Form2.Timer_pantografo2g.Enabled());
  scorri(3000);
  EXPECT_EQ(pantografo_1_alzato, 1);
  EXPECT_FALSE(Form2.Timer_pantografo1s.Enabled());
}

// A 3 s delay started just before a 10 s pause ends at the first tick after the pause.
TEST_F(Ritardi, RitardoDelSegnaleDiPartenzaAttraversaLaPausa) {
  ControlloTimer& t = Form2.Timer_ritardo_marmotta_segnale;
  ritardo_marmotta_scaduto = 0;
  t.Enabled(true);
  scorri(2900);
  pausa_attiva = -1;
  scorri(10000);
  EXPECT_EQ(ritardo_marmotta_scaduto, 0);
  EXPECT_TRUE(t.Enabled());
  pausa_attiva = 0;  // ticks came at 3, 6, 9 and 12 s
  // Ticks during the pause are ignored but the 3 s rhythm goes on: 2.9 + 10 + 2.09 = 14.99 s, and
  // the tick at 15 s counts.
  scorri(2090);
  EXPECT_EQ(ritardo_marmotta_scaduto, 0);
  scorri(10);
  EXPECT_EQ(ritardo_marmotta_scaduto, 1);
  EXPECT_FALSE(t.Enabled());
}

// The tick at 3 s falls in the pause and leaves the timer enabled, so the next one, 3 s later,
// ends the wait.
TEST_F(Ritardi, AttesaDiTreSecondiNonScadeInPausa) {
  ControlloTimer& t = Form2.Timer1;
  t.Enabled(true);
  pausa_attiva = -1;
  scorri(3000);
  EXPECT_TRUE(t.Enabled());
  pausa_attiva = 0;
  scorri(3000);
  EXPECT_FALSE(t.Enabled());
}

}  // namespace prova_ritardi
