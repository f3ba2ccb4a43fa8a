#include "platform/timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/orologio.h"

namespace prova_timer {

using namespace vardomix;

// A timer with static storage, as the hidden form's timers are: built before main and
// destroyed after it, it must not touch a registry that is already gone.
ControlloTimer timer_globale("globale");

namespace {
class Timer : public ::testing::Test {
 protected:
  void SetUp() override {
    orologio_prova_attiva(true);
    orologio_prova_passo_lettura(0);
  }
  static void avanza(double ms) {
    orologio_prova_avanza(ms);
    esegui_timer_scaduti();
  }
};
}  // namespace

TEST_F(Timer, AbilitareUnTimerAbilitatoNonLoRiavvia) {
  ControlloTimer t;
  int scatti = 0;
  t.evento = [&] { ++scatti; };
  t.Interval(1000);
  t.Enabled(true);
  avanza(600);
  t.Enabled(true);
  avanza(399);
  EXPECT_EQ(scatti, 0);
  avanza(1);
  EXPECT_EQ(scatti, 1);
  // Disabling and enabling again does restart it.
  avanza(500);
  t.Enabled(false);
  t.Enabled(true);
  avanza(999);
  EXPECT_EQ(scatti, 1);
  avanza(1);
  EXPECT_EQ(scatti, 2);
}

TEST_F(Timer, UnTimerInRitardoScattaUnaVoltaSolaEPoiContaDaAllora) {
  ControlloTimer t;
  int scatti = 0;
  t.evento = [&] { ++scatti; };
  t.Interval(1000);
  t.Enabled(true);
  orologio_prova_avanza(3500);  // no yield for three and a half intervals
  EXPECT_EQ(scatti, 0);         // timers fire only from the dispatcher
  esegui_timer_scaduti();
  esegui_timer_scaduti();
  EXPECT_EQ(scatti, 1);
  avanza(999);
  EXPECT_EQ(scatti, 1);
  avanza(1);
  EXPECT_EQ(scatti, 2);
}

TEST_F(Timer, IntervalloRiavviaIlConteggioEZeroNonScattaMai) {
  ControlloTimer t;
  int scatti = 0;
  t.evento = [&] { ++scatti; };
  t.Interval(1000);
  t.Enabled(true);
  avanza(800);
  t.Interval(1000);  // the same value still restarts the count
  avanza(800);
  EXPECT_EQ(scatti, 0);
  avanza(200);
  EXPECT_EQ(scatti, 1);
  t.Interval(0);
  avanza(100000);
  EXPECT_EQ(scatti, 1);
  EXPECT_TRUE(t.Enabled());
  t.Interval(-5);
  EXPECT_EQ(t.Interval(), 0);
  avanza(100000);
  EXPECT_EQ(scatti, 1);
  t.Interval(300);  // counts from the moment it gets an interval
  avanza(299);
  EXPECT_EQ(scatti, 1);
  avanza(1);
  EXPECT_EQ(scatti, 2);
}

TEST_F(Timer, UnGestoreCheCambiaIlProprioIntervallo) {
  // The desk power-up: 6 s, then 4 s, then 6 s, then the timer stops itself.
  ControlloTimer t;
  int stato = 0;
  t.evento = [&] {
    ++stato;
    if (stato == 2) t.Interval(4000);
    if (stato == 3) t.Interval(6000);
    if (stato >= 4) t.Enabled(false);
  };
  stato = 1;
  t.Interval(6000);
  t.Enabled(true);
  int secondi_stato[5] = {};
  for (int s = 1; s <= 30; ++s) {
    avanza(1000);
    if (stato < 5 && secondi_stato[stato] == 0) secondi_stato[stato] = s;
  }
  EXPECT_EQ(secondi_stato[2], 6);
  EXPECT_EQ(secondi_stato[3], 10);
  EXPECT_EQ(secondi_stato[4], 16);
  EXPECT_EQ(stato, 4);
  EXPECT_FALSE(t.Enabled());
}

TEST_F(Timer, GestoriCheDisattivanoODistruggonoTimer) {
  std::string ordine;
  auto primo = std::make_unique<ControlloTimer>("primo");
  auto secondo = std::make_unique<ControlloTimer>("secondo");
  auto terzo = std::make_unique<ControlloTimer>("terzo");
  auto quarto = std::make_unique<ControlloTimer>("quarto");
  for (auto* t : {primo.get(), secondo.get(), terzo.get(), quarto.get()}) {
    t->Interval(100);
    t->Enabled(true);
  }
  // The second destroys itself and the first; the third destroys the fourth before its
  // turn; the first disables itself, once.
  primo->evento = [&] {
    ordine += "1";
    primo->Enabled(false);
  };
  secondo->evento = [&] {
    ordine += "2";
    primo.reset();
    secondo.reset();
  };
  terzo->evento = [&] {
    ordine += "3";
    quarto.reset();
  };
  quarto->evento = [&] { ordine += "4"; };
  avanza(100);
  EXPECT_EQ(ordine, "123");
  EXPECT_FALSE(primo);
  EXPECT_FALSE(secondo);
  EXPECT_FALSE(quarto);
  // The survivor keeps working, and timers made by a handler join the next pass.
  std::unique_ptr<ControlloTimer> nuovo;
  terzo->evento = [&] {
    ordine += "3";
    if (!nuovo) {
      nuovo = std::make_unique<ControlloTimer>("nuovo");
      nuovo->evento = [&] { ordine += "N"; };
      nuovo->Interval(1);
      nuovo->Enabled(true);
    }
  };
  avanza(100);
  EXPECT_EQ(ordine, "1233");
  avanza(100);
  EXPECT_EQ(ordine, "12333N");
}

TEST_F(Timer, UnGestoreCheCedeIlControlloNonVieneRientrato) {
  ControlloTimer lento("lento"), veloce("veloce");
  int lento_scatti = 0, veloce_scatti = 0, profondita = 0, profondita_massima = 0;
  lento.evento = [&] {
    ++lento_scatti;
    ++profondita;
    profondita_massima = std::max(profondita_massima, profondita);
    for (int i = 0; i < 5; ++i) avanza(100);  // a handler that yields, as DoEvents does
    --profondita;
  };
  veloce.evento = [&] { ++veloce_scatti; };
  lento.Interval(100);
  veloce.Interval(100);
  lento.Enabled(true);
  veloce.Enabled(true);
  avanza(100);
  EXPECT_EQ(lento_scatti, 1);
  EXPECT_EQ(profondita_massima, 1);
  EXPECT_EQ(veloce_scatti, 5);  // once per yield; the outer pass then finds it not yet due
}

TEST_F(Timer, TempoAlProssimoTimer) {
  ControlloTimer a, b;
  a.Interval(500);
  b.Interval(200);
  EXPECT_EQ(ms_al_prossimo_timer(), -1);
  a.Enabled(true);
  b.Enabled(true);
  orologio_prova_avanza(50);
  EXPECT_DOUBLE_EQ(ms_al_prossimo_timer(), 150);
  orologio_prova_avanza(1000);
  EXPECT_DOUBLE_EQ(ms_al_prossimo_timer(), 0);
  EXPECT_EQ(timer_globale.nome(), "globale");
}

}  // namespace prova_timer
