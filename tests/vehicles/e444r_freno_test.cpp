// The E.444R's air brake: the valve settles the equalising reservoir and both ends of the
// brake pipe; emergency vents the pipe whatever the equalising reservoir does; the curves.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicles/e444r_prova.h"
#include "vehicles/e444r/freno_e444r.h"
#include "vehicles/e444r/volumi_aria_e444r.h"

namespace vardomix::prova_e444r_freno {
namespace {

using namespace prova_e444r;

void imposta_condotta(double pressione) {
  pressione_condotta = pressione;
  aria_condotta = (pressione + 1) * volume_condotta;
  pressione_volume_b = pressione;
  aria_volume_b = (pressione + 1) * capacita_volume_b;
}

void freno_per(double secondi, double dt = 0.05) {
  for (long i = 0; i < std::lround(secondi / dt); ++i) {
    passo_tempo = dt;
    e444r_freno_pneumatico();
  }
}

TEST(E444rFreno, IlRubinettoAssestaBarilottoECondotta) {
  struct caso {
    double rubinetto;
    double condotta_iniziale;
    double atteso;  // bar: equalising reservoir and both pipe volumes
  };
  for (const caso c : {caso{5.0, 3.0, 5.0}, caso{5.0, 0.0, 5.0}, caso{3.6, 5.0, 3.6}, caso{4.5, 5.0, 4.5}}) {
    prepara(400);
    aria_serbatoi_principali = (8.5 + 1) * volume_serbatoi_principali;
    pressione_serbatoi_principali = 8.5;
    pressione_rubinetto_freno = c.rubinetto;
    imposta_condotta(c.condotta_iniziale);
    pressione_barilotto = c.condotta_iniziale;
    freno_per(180);
    EXPECT_NEAR(pressione_barilotto, c.atteso, 0.01) << c.rubinetto << " from " << c.condotta_iniziale;
    EXPECT_NEAR(pressione_condotta, c.atteso, 0.02);
    EXPECT_NEAR(pressione_volume_b, c.atteso, 0.02);
  }
}

TEST(E444rFreno, IlBarilottoScendeAlPiuDiSetteDecimiAlSecondo) {
  prepara(400);
  pressione_rubinetto_freno = 3.6;
  pressione_barilotto = 5.0;
  passo_tempo = 0.1;
  e444r_freno_pneumatico();
  EXPECT_NEAR(pressione_barilotto, 5.0 - 0.07, 1e-9);
}

TEST(E444rFreno, LEmergenzaSvuotaLaCondotta) {
  prepara(400);
  pressione_rubinetto_freno = 2.73;
  imposta_condotta(5.0);
  const double aria_prima = aria_condotta;
  passo_tempo = 0.05;
  e444r_freno_pneumatico();
  EXPECT_NEAR(aria_prima - aria_condotta, 195 * 0.05 * 1.2, 1e-9);  // vents regardless of the reservoir
  freno_per(40);
  EXPECT_LT(pressione_condotta, 0.01);
  EXPECT_LT(pressione_volume_b, 0.01);
  // The hauled brakes apply fully: demand toward 0.7285 × min(1.4, reference − pipe).
  EXPECT_NEAR(comando_freno_treno, 0.7285 * std::min(1.0, pressione_condotta_principale / 4) * 1.4, 0.01);
  EXPECT_GT(forza_frenante, 0.5 * massa_frenata_treno * 0.7285);
}

TEST(E444rFreno, UnInterventoDellaRipetizioneSegnaliSfiataLaCondotta) {
  prepara(400);
  pressione_rubinetto_freno = 5.1;
  rs_frenatura = 1;
  freno_per(20);
  rs_frenatura = 0;
  // The valve still feeds 15 × 4 × (p/5)^1.5 per s against a vent of 65 × pc per s: the pipe
  // settles where both flows balance.
  EXPECT_NEAR(pressione_condotta, 15 * 4 * std::pow(5.1 / 5, 1.5) / 65, 0.02);
}

TEST(E444rFreno, CurveDellaForzaFrenanteEDelGinocchio) {
  struct caso {
    double p;
    double efficace;
  };
  for (const caso c : {caso{0, 0}, caso{2, std::pow(2, 2.7) * 0.0711 + 0.5}, caso{4, 4}, caso{6, 6}, caso{-1, -0.25}}) {
    EXPECT_NEAR(e444r_curva_forza_frenante(c.p), c.efficace, 1e-9) << c.p;
    EXPECT_FALSE(std::isnan(e444r_curva_forza_frenante(c.p)));
  }
  EXPECT_NEAR(e444r_curva_ginocchio(0.5, 7.4, 7.1, 4.0, 4 / 7.1), 3.55, 1e-9);
  EXPECT_NEAR(e444r_curva_ginocchio(1.0, 7.4, 7.1, 4.0, 4 / 7.1), 7.4, 1e-9);
}

TEST(E444rFreno, IVolumiNonScendonoSottoZero) {
  prepara(400);
  imposta_condotta(1.0);
  e444r_aria_volume_a(-1e6);
  e444r_aria_volume_b(-1e6);
  EXPECT_EQ(pressione_condotta, 0);
  EXPECT_EQ(pressione_volume_b, 0);
}

TEST(E444rFreno, LaSovraccaricaCalaDiQuattroDecimiIn180Secondi) {
  prepara(400);
  pressione_moderabile = 0.4;
  pressione_rubinetto_freno = 5.0;
  for (int i = 0; i < 1800; ++i) {
    passo_tempo = 0.1;
    e444r_distributore_freno();
  }
  EXPECT_NEAR(pressione_moderabile, 0, 1e-9);
  pressione_moderabile = 0.4;
  pressione_rubinetto_freno = 5.25;
  e444r_distributore_freno();
  EXPECT_DOUBLE_EQ(pressione_moderabile, 0.4);
}

}  // namespace
}  // namespace vardomix::prova_e444r_freno
