#include "vehicles/e444r/suoni_e444r_freno.h"

#include "frame/form2.h"
#include "vehicles/comune/suoni_freno_aria.h"
#include "platform/numeri.h"
#include "supervision/stato_supervision.h"
#include "tests/vehicles/e444r_suoni_prova.h"

namespace prova_e444r_suoni_freno {

using namespace vardomix;
using namespace vardomix::prova;

namespace {

class SuoniE444rFreno : public ProvaSuoniE444r {
 protected:
  void SetUp() override {
    ProvaSuoniE444r::SetUp();
    pressione_rubinetto_freno = 5.0;
    pressione_serbatoi_principali = 8;
    pressione_moderabile = 0;
    velocita_moderabile = -10;
    rs_frenatura = rs_sovravelocita = allarme_rs = 0;
    rs_scarica_iniziale = 0;
    ora_simulata = 30000;
    intervallo_suoni = 16;
    condotta(5.0, 5.0);
  }
  void TearDown() override {
    rs_frenatura = rs_sovravelocita = allarme_rs = 0;
    rs_scarica_iniziale = 0;
    Form2.Timer_rs_scarica_iniziale.Enabled(false);
    ProvaSuoniE444r::TearDown();
  }
  // The brake pipe (and the train side of it, which the hiss follows near the equalising
  // reservoir) and the equalising reservoir.
  static void condotta(double pipe, double barilotto) {
    pressione_condotta = pipe;
    pressione_volume_b = pipe;
    pressione_barilotto = barilotto;
  }
};

}  // namespace

TEST(SuoniE444rVolumeFreno, IlLimitatoreTrentaDecibelAlSecondo) {
  const struct {
    double volume, precedente;
    int32_t intervallo;
    double risultato;
  } casi[] = {{-2940, -7000, 16, -6952}, {-4000, -2940, 16, -2988}, {-7000, -2940, 16, -7000}, {-5000, -7000, 16, -5000}, {0, -100, 10, -70},
              {-3000, -2990, 16, -3000}, {100, 50, 100, 0},         {-2000, -7000, 0, -2000}};
  for (const auto& c : casi) {
    double v = c.volume;
    avvicina_volume_aria(v, c.precedente, c.intervallo);
    EXPECT_DOUBLE_EQ(v, c.risultato) << c.volume << " " << c.precedente;
  }
}

// A pipe 0.006 bar above the equalising reservoir is silent; at 0.011 bar the application
// hiss starts at −7000 and climbs no faster than 3 hundredths of a dB per ms toward −2940.
TEST_F(SuoniE444rFreno, IlSibiloDiFrenaturaPartePianoESale) {
  condotta(5.006, 5.0);
  e444r_suoni_freno();
  EXPECT_FALSE(suona(buffer_freno));
  EXPECT_EQ(stato_suono_freno, 0);
  condotta(5.011, 5.0);
  e444r_suoni_freno();
  ASSERT_TRUE(suona(buffer_freno));
  EXPECT_EQ(stato_suono_freno, 1);
  EXPECT_EQ(buffer_freno->GetVolume(), -7000);
  e444r_suoni_freno();
  EXPECT_EQ(buffer_freno->GetVolume(), -6952);
  for (int i = 0; i < 100; ++i) e444r_suoni_freno();
  EXPECT_EQ(buffer_freno->GetVolume(), -2940);
  // The pipe filling instead: the application hiss stops and the release hiss starts.
  condotta(4.95, 5.0);
  e444r_suoni_freno();
  EXPECT_FALSE(suona(buffer_freno));
  EXPECT_TRUE(suona(buffer_sfreno));
  EXPECT_EQ(buffer_sfreno->GetVolume(), -7000);
  // A fast release climbs toward full volume with a time constant of 1/3 s.
  condotta(4.5, 5.0);
  e444r_suoni_freno();
  EXPECT_EQ(buffer_sfreno->GetVolume(), CLng(-7000 - (-7010) * 16 * 3 / 1000.0));
  // Without air in the main reservoirs neither hiss plays.
  pressione_serbatoi_principali = 0.2;
  e444r_suoni_freno();
  EXPECT_FALSE(suona(buffer_freno) || suona(buffer_sfreno));
}

// The valve at 2.85 bar or below: the hisses stop, the rapid venting plays at full volume
// while the pipe holds 1 bar, fades below, is held at −8000 just above empty and stops.
TEST_F(SuoniE444rFreno, LaRapidaSfumaConLaCondottaCheSiVuota) {
  condotta(5.011, 5.0);
  e444r_suoni_freno();
  ASSERT_TRUE(suona(buffer_freno));
  pressione_rubinetto_freno = 2.8;
  const struct {
    double bar;
    bool suona;
    int32_t volume;
  } passi[] = {{5.0, true, 0}, {1.0, true, 0}, {0.5, true, -1049}, {0.04, true, -2358}, {0.025, true, -8000}, {0.015, false, 0}};
  for (const auto& p : passi) {
    condotta(p.bar, 5.0);
    e444r_suoni_freno();
    EXPECT_FALSE(suona(buffer_freno));
    EXPECT_EQ(suona(buffer_rapida), p.suona) << p.bar;
    if (p.suona) {
      EXPECT_EQ(buffer_rapida->GetVolume(), p.volume) << p.bar;
    }
  }
  // Back on the pipe branch the rapid sound stops.
  pressione_rubinetto_freno = 5.0;
  condotta(0.5, 0.5);
  e444r_suoni_freno();
  EXPECT_FALSE(suona(buffer_rapida));
}

// An intervention of the cab signalling: the rapid sound starts 7 dB down and the alarm
// waits 0.3 s of simulated time before it loops; it stops with the alarm.
TEST_F(SuoniE444rFreno, LAllarmeRsAttendeLaRapidaDellIntervento) {
  rs_frenatura = 1;
  allarme_rs = 2;
  e444r_suoni_freno();
  EXPECT_TRUE(suona(buffer_rapida));
  EXPECT_EQ(buffer_rapida->GetVolume(), -700);
  EXPECT_FALSE(suona(buffer_rs));
  ora_simulata += 0.25;
  e444r_suoni_freno();
  EXPECT_FALSE(suona(buffer_rs));
  ora_simulata += 0.1;
  e444r_suoni_freno();
  EXPECT_TRUE(suona(buffer_rs));
  EXPECT_EQ(suono_rs_attivo, 1);
  condotta(0.5, 5.0);
  e444r_suoni_freno();
  EXPECT_EQ(buffer_rapida->GetVolume(), -1749);
  allarme_rs = 0;
  e444r_suoni_freno();
  EXPECT_FALSE(suona(buffer_rs));
  EXPECT_EQ(suono_rs_attivo, 0);
}

// Switching the cab signalling in plays the pipe's discharge once, quieter the fuller the
// pipe, and arms the timer that ends the discharge.
TEST_F(SuoniE444rFreno, LaScaricaDiInserzioneRs) {
  const struct {
    double bar;
    int32_t volume;
  } casi[] = {{5.0, -300}, {4.8, -300}, {3.0, -1000}};
  for (const auto& c : casi) {
    ferma_tutto();
    Form2.Timer_rs_scarica_iniziale.Enabled(false);
    condotta(c.bar, c.bar);
    rs_scarica_iniziale = 1;
    e444r_suoni_freno();
    EXPECT_TRUE(suona(buffer_rs_inserzione));
    EXPECT_EQ(buffer_rs_inserzione->GetVolume(), c.volume) << c.bar;
    EXPECT_EQ(rs_scarica_iniziale, 2);
    EXPECT_TRUE(Form2.Timer_rs_scarica_iniziale.Enabled());
  }
}

}  // namespace prova_e444r_suoni_freno
