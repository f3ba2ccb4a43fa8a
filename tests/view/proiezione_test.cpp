/*
 * Checks where points of a straight line land on the screen, and what the helpers for free points,
 * line crossings and station offsets return. The projection leaves its results in globals such as
 * proiezione_x, so a value needed later is copied before the next call. The camera stands at metre
 * 1000, so a point's metre minus 1000 is its distance ahead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scenery/stations/stato_stations.h"
#include "tests/view/ambiente_vista.h"
#include "view/proiezione.h"
#include "view/visibilita.h"

namespace prova_proiezione {

using namespace vardomix;

namespace {

class Proiezione : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta();
    prova::camera_a(1000);
  }
};

struct caso_punto {
  int32_t metro;
  double laterale, altezza;
  double x, y;
};

}  // namespace

TEST_F(Proiezione, PuntiARettilineoADistanzeEScostamentiNoti) {
  const caso_punto casi[] = {
      {1010, 0, 0, 300, 385.43},  {1100, 0, 0, 300, 209.54}, {1020, 2, 0, 348.16, 287.72},
      {1020, -2, 0, 251.84, 287.72}, {1050, 0, 3, 300, 190},   {1700, 1, 3, 300.69, 190},
  };
  for (const auto& c : casi) {
    proietta_punto(c.metro, c.laterale, c.altezza, 1);
    EXPECT_NEAR(proiezione_x, c.x, 0.01) << c.metro << " " << c.laterale;
    EXPECT_NEAR(proiezione_y, c.y, 0.01) << c.metro << " " << c.laterale;
  }
}

TEST_F(Proiezione, LarghezzaEAltezzaDiUnMetroSonoPositiveDaEntrambiILati) {
  proietta_punto(1020, 0, 0, 1);
  EXPECT_GT(proiezione_altezza, 0);
  const double larghezza = proiezione_larghezza;
  EXPECT_GT(larghezza, 0);
  EXPECT_NEAR(proiezione_altezza_ridotta, proiezione_altezza / 1.35, 1e-12);
  proietta_punto(1020, 0, 0, -1);
  EXPECT_NEAR(proiezione_larghezza, larghezza, 0.05);
  // The intermediate results are those of the second point (one metre lower).
  EXPECT_NEAR(distanza_punto, std::sqrt(401.0), 1e-9);
}

TEST_F(Proiezione, RapidaNonCambiaLaXELasciaLarghezzaZero) {
  proietta_punto(1020, 2, 0, 1);
  const double x_prima = x_proiettata;
  proietta_punto_rapido(1100, 0, 0, -1);
  EXPECT_EQ(x_proiettata, x_prima);
  EXPECT_EQ(proiezione_larghezza, 0);
  EXPECT_NEAR(proiezione_y, 209.54, 0.01);
  EXPECT_GT(proiezione_altezza, 0);
}

TEST_F(Proiezione, PuntoLiberoELinee) {
  double xx = 0, yy = 0;
  // The lateral sign is the reverse of proietta_punto with side 1: -2 here gives the x of +2
  // there. The result is unscaled, so the check applies centre and scale.
  trasforma_coordinate(xx, yy, 1020, -2, 0);
  EXPECT_NEAR((centro_orizzontale + xx) * scala_orizzontale, 348.16, 0.01);
  EXPECT_NEAR((centro_verticale + yy) * scala_verticale, 287.72, 0.01);
  trasforma_coordinate2(xx, yy, 1020, -2, 0);
  EXPECT_NEAR(xx, 0.1 * 1.2, 1e-6);

  double x = 0, y = 0;
  intersezione_rette(5, 0, 5, 10, 0, 0, 10, 10, x, y);  // a vertical first line
  EXPECT_NEAR(y, x, 1e-6);                               // the point lies on the second line
  EXPECT_NEAR(x, 5, 1e-4);
}

TEST_F(Proiezione, ScostamentoLateraleDellaStazionePerGruppo) {
  stazione_corrente = 3;
  tipo_stazione& s = scenario.stazioni[3];
  s = tipo_stazione{};
  s.centro = 1000;
  EXPECT_EQ(calcola_distanza_laterale_stazione(1), -10);
  s.binari[1][2] = 1;
  EXPECT_EQ(calcola_distanza_laterale_stazione(1), -1);
  s.binari[1][1] = 1;
  EXPECT_EQ(calcola_distanza_laterale_stazione(1), -1);
  s.binari[1][3] = 1;
  EXPECT_NEAR(calcola_distanza_laterale_stazione(1), 0, 1e-12);
  s.binari[1][4] = 1;
  EXPECT_NEAR(calcola_distanza_laterale_stazione(1), 0.75, 1e-12);
  EXPECT_EQ(calcola_distanza_laterale_stazione(7), -10);
  // An object 110 in section centro / 50 + g adds its plates: p1 = 1 gives +0.47.
  auto& o = segmenti_linea[21].oggetti[2];
  o.codice = 110;
  o.parametri[1] = 1;
  // 0.75 from the tracks plus 0.47 from the plates.
  EXPECT_NEAR(calcola_distanza_laterale_stazione(1), 1.22, 1e-12);
  // A reference 25 m past a section start: the sections of groups 1 and 2 stay apart (21, 22),
  // not both 22 as rounding centro / 50 + g would give.
  s.centro = 1025;
  // 1025 / 50 is 20.5, so 21.5 and 22.5 would both round to the even 22, and group 1 would lose
  // its 0.47.
  EXPECT_NEAR(calcola_distanza_laterale_stazione(1), 1.22, 1e-12);
  EXPECT_NEAR(calcola_distanza_laterale_stazione(2), -10, 1e-12);
  scenario.stazioni[3] = tipo_stazione{};
  stazione_corrente = 0;
}

// No result is compared: the test passes if the calls return.
TEST_F(Proiezione, MetroFuoriLineaNonLeggeFuoriTabella) {
  proietta_punto(-5000, 0, 0, 1);
  proietta_punto(9999999, 0, 0, 1);
  double a = 0.6;
  test_visibile(9999999, a);
  int32_t c = 5;
  test_curva(c, 9999999);
  SUCCEED();
}

}  // namespace prova_proiezione
