// The E.444R's automatic brake valve held on its keys, E and D as the installed key file binds
// them: how fast the valve's setting moves while a key is held, and how the brake valve needle
// of the double gauge (the equalising reservoir, which follows the setting) shows it, from the
// running position down to 3.5 bar and back. The manual gives these rates to the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/tasti.h"
#include "tests/vehicles/e444r_prova.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::prova_e444r_rubinetto {
namespace {

using namespace prova_e444r;

constexpr int16_t TASTO_E = 69;  // "(23) … verso la frenatura … - E", 0, 69
constexpr int16_t TASTO_D = 68;  // "(24) … verso la sfrenatura … - D", 0, 68
constexpr double dt = 1.0 / 70;  // the drives' frame time where braking matters

class E444rRubinetto : public ::testing::Test {
 protected:
  void SetUp() override {
    prepara(400);
    azzera_tasti();
    aggiungi_tasto(tasto_freno_continuo_meno, 0, TASTO_E);
    aggiungi_tasto(tasto_freno_continuo_piu, 0, TASTO_D);
    per(5, dt);  // settle the air at the running position
  }
  void TearDown() override { azzera_tasti(); }
  static void premi(int16_t k) {
    int16_t c = k, s = 0;
    e444r_tasto_premuto(c, s);
  }
  static void rilascia(int16_t k) {
    int16_t c = k, s = 0;
    e444r_tasto_rilasciato(c, s);
  }
  // Holds `k` until `fatto` holds (at most `limite` s); the seconds it took.
  template <class F>
  static double tieni_finche(int16_t k, F fatto, double limite = 10) {
    premi(k);
    double t = 0;
    while (!fatto() && t < limite) {
      fotogramma(dt);
      t += dt;
    }
    rilascia(k);
    return t;
  }
};

TEST_F(E444rRubinetto, ETieneVersoLaFrenaturaA08BarAlSecondo) {
  const double partenza = pressione_rubinetto_freno;
  ASSERT_NEAR(partenza, 5.1, 0.01) << "the running position";
  // One second of E: the setting falls by 0.8 bar.
  const double t1 = tieni_finche(TASTO_E, [&] { return pressione_rubinetto_freno <= partenza - 0.8 + 1e-9; });
  EXPECT_NEAR(t1, 1.0, 2 * dt);
  const double dopo_rilascio = pressione_rubinetto_freno;
  per(1, dt);
  EXPECT_DOUBLE_EQ(pressione_rubinetto_freno, dopo_rilascio) << "released, the setting stays";
}

TEST_F(E444rRubinetto, DaMarciaA35BarEIndietro) {
  const double marcia = pressione_rubinetto_freno;
  // The needle's fastest movement between two frames, bar a second.
  double ago_max = 0;
  double ago_prima = pressione_barilotto;
  auto guarda = [&] {
    ago_max = std::max(ago_max, std::abs(pressione_barilotto - ago_prima) / dt);
    ago_prima = pressione_barilotto;
    return false;
  };
  // E from running until the valve's setting is at 3.5 bar: (5.1 − 3.5) / 0.8 = 2 s.
  const double giu = tieni_finche(TASTO_E, [&] { return guarda() || pressione_rubinetto_freno <= 3.5; });
  EXPECT_NEAR(giu, (marcia - 3.5) / 0.8, 2 * dt);
  const double rubinetto_giu = pressione_rubinetto_freno;
  // The brake valve needle of the gauge follows the setting at 0.7 bar a second at most, and
  // more slowly as it nears it: when the key is let go it still stands well above 3.5.
  const double ago_al_rilascio = pressione_barilotto;
  EXPECT_GT(ago_al_rilascio, 3.5 + 0.2) << "the needle lags the setting";
  double t_ago = giu;
  while (pressione_barilotto > rubinetto_giu + 0.05 && t_ago < 20) {
    guarda();
    fotogramma(dt);
    t_ago += dt;
  }
  EXPECT_LE(ago_max, 0.7 + 1e-6);
  EXPECT_GT(ago_max, 0.65);
  per(10, dt);
  EXPECT_NEAR(pressione_barilotto, rubinetto_giu, 0.01) << "the needle settles on the setting";

  // D from 3.5 bar back to the running position's 5.0 mark: (5.0 − 3.5) / 0.8 s.
  ago_max = 0;
  ago_prima = pressione_barilotto;
  const double su = tieni_finche(TASTO_D, [&] { return guarda() || pressione_rubinetto_freno >= 5.0; });
  EXPECT_NEAR(su, (5.0 - rubinetto_giu) / 0.8, 2 * dt);
  const double ago_su = pressione_barilotto;
  EXPECT_LE(ago_max, 0.7 + 1e-6);
  std::printf("E: %.2f s from %.2f to %.2f bar (%.2f bar/s); the needle at %.2f bar on letting go, within "
              "0.05 bar of the setting %.2f s after E was pressed, at most %.2f bar/s. D: %.2f s back to 5.0 "
              "(%.2f bar/s); the needle at %.2f on letting go\n",
              giu, marcia, rubinetto_giu, (marcia - rubinetto_giu) / giu, ago_al_rilascio, t_ago, ago_max, su,
              (pressione_rubinetto_freno - rubinetto_giu) / su, ago_su);
}

// Holding E "until the gauge reads" a setting lets the valve run past it: the needle lags the
// setting, and goes on falling after the key is let go, to where the setting already is.
TEST_F(E444rRubinetto, TenereEFinoALetturaDellAgoOltrepassa) {
  const double marcia = pressione_rubinetto_freno;
  const double t = tieni_finche(TASTO_E, [] { return pressione_barilotto <= 4.6; });
  const double rubinetto = pressione_rubinetto_freno;
  EXPECT_LT(rubinetto, 4.6 - 0.2) << "the setting ran past the reading waited for";
  EXPECT_NEAR(rubinetto, marcia - 0.8 * t, 0.8 * dt + 1e-9);
  per(10, dt);
  EXPECT_NEAR(pressione_barilotto, rubinetto, 0.01);
  std::printf("E held until the needle reads 4.6: %.2f s, the setting at %.2f bar, where the needle settles\n", t,
              rubinetto);
}

}  // namespace
}  // namespace vardomix::prova_e444r_rubinetto
