/*
 * Checks the view geometry against fixed numbers: the flags for points outside the view cone, the
 * class of a bend and the three sections of a pole. The fixture builds a straight line with the
 * camera at 1000; its tests then move points or replace the line. Results come back in shared
 * globals or in arguments passed by reference, so they are read right after the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/ambiente_vista.h"
#include "view/visibilita.h"

namespace prova_visibilita {

using namespace vardomix;

namespace {

class Visibilita : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta();
    prova::camera_a(1000);
    // Metre 2000 becomes the test point, placed at an angle off the view axis.
    originale = punti_linea[2000];
  }
  // punti_linea is shared, so the moved point goes back to its place.
  void TearDown() override { punti_linea[2000] = originale; }
  // Puts the point 50 m from the eye at the angle (positive to the left of the view).
  void punto_ad_angolo(double angolo) { punti_linea[2000] = {vista_x + 50 * std::cos(angolo), 50 * std::sin(angolo)}; }
  tipo_punto originale;
};

struct caso_vista {
  double angolo;
  int32_t fuori, largo, ampio;
};

}  // namespace

TEST_F(Visibilita, FlagsPerAngoliFuoriDalConoDelleRighe) {
  // The half-angle 0.6 is cut to 0.5404 by the call, so 0.5 is inside and 0.6 already outside.
  // fuori_vista carries the side as its sign, while the two wider flags are plain 0 or 1.
  const caso_vista casi[] = {{0, 0, 0, 0}, {0.5, 0, 0, 0}, {0.6, 1, 0, 0}, {-0.7, -1, 1, 0}, {-0.8, -1, 1, 1}};
  for (const auto& c : casi) {
    punto_ad_angolo(c.angolo);
    double a = 0.6;
    test_visibile(2000, a);
    EXPECT_NEAR(a, 0.5404, 1e-4);
    EXPECT_EQ(fuori_vista, c.fuori) << c.angolo;
    EXPECT_EQ(fuori_vista_largo, c.largo) << c.angolo;
    EXPECT_EQ(fuori_vista_ampio, c.ampio) << c.angolo;
  }
}

TEST_F(Visibilita, IlBivioHaUnMarginePiuStretto) {
  punto_ad_angolo(0.63);
  double a = 0.6;
  test_visibile(2000, a);
  EXPECT_EQ(fuori_vista_largo, 0);
  bivi[1].punti[40] = punti_linea[2000];
  // The earlier call narrowed a, so it starts again from 0.6.
  a = 0.6;
  test_visibile_bivio(1, 40, a);
  EXPECT_EQ(fuori_vista, 1);
  EXPECT_EQ(fuori_vista_largo, 1);
  bivi[1] = tipo_bivio{};
}

TEST_F(Visibilita, AngoloNegativoRiportatoNelGiro) {
  angolo_vista = -0.5;
  double a = 0.6;
  test_visibile(1100, a);
  // -0.5 + 6.283 = 5.783: the turn added has three decimals, and the tolerance would reject 2π.
  EXPECT_NEAR(angolo_vista, 5.783, 1e-12);
}

TEST_F(Visibilita, PuntoLiberoLontanoDallAsse) {
  // A starting value of 7 proves that 0 is really written.
  double v = 7;
  coordinata_visibile(1050, 0, v);
  EXPECT_EQ(v, 0);
  coordinata_visibile(1001, 40, v);  // far to the left
  EXPECT_EQ(v, 1);
  coordinata_visibile(1001, -40, v);
  EXPECT_EQ(v, -1);
}

TEST_F(Visibilita, ClassiDiCurva) {
  int32_t c = 99;
  test_curva(c, 500);
  EXPECT_EQ(c, 0);
  prova::linea_circolare(1000);
  test_curva(c, 500);
  EXPECT_EQ(std::abs(c), 8);
  prova::linea_circolare(200);
  test_curva(c, 100);
  EXPECT_EQ(std::abs(c), 37);
  // A curve to the other hand changes the sign.
  for (auto& p : punti_linea) p.y = -p.y;
  int32_t d = 0;
  test_curva(d, 100);
  EXPECT_EQ(d, -c);

  tipo_bivio& b = bivi[2];
  for (int k = 0; k < 200; ++k) b.punti[static_cast<size_t>(k)] = punti_linea[static_cast<size_t>(100 + k)];
  test_curva_bivio(c, 10, 2);
  EXPECT_EQ(std::abs(c), 23);
  // 55 must survive: at index 0 the bend of a branch is not written.
  c = 55;
  test_curva_bivio(c, 0, 2);
  EXPECT_EQ(c, 55);
  b = tipo_bivio{};
}

TEST(SezioniPalo, LarghezzeEPosizioni) {
  // Offsets count from x = 100: width 20 gives sections 16 and 12 wide, starting at 102 and 104,
  // hence centred.
  struct {
    int32_t w, w1, w2, dx1, dx2;
  } casi[] = {{20, 16, 12, 2, 4}, {13, 9, 6, 2, 4}, {11, 8, 4, 2, 4}, {10, 7, 4, 2, 3}, {9, 7, 4, 1, 2},
              {7, 5, 3, 1, 2},    {5, 3, 2, 1, 1},  {4, 2, 2, 1, 1},  {3, 2, 2, 0, 0},  {1, 1, 1, 0, 0}};
  for (const auto& c : casi) {
    int32_t x1 = 0, x2 = 0, w1 = 0, w2 = 0;
    tre_sezioni_palo(100, x1, x2, c.w, w1, w2);
    EXPECT_EQ(w1, c.w1) << c.w;
    EXPECT_EQ(w2, c.w2) << c.w;
    EXPECT_EQ(x1, 100 + c.dx1) << c.w;
    EXPECT_EQ(x2, 100 + c.dx2) << c.w;
  }
}

}  // namespace prova_visibilita
