#include "scenery/track/facce.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/numeri.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "view/proiezione.h"

namespace prova_track_facce {

using namespace vardomix;

namespace {

class Facce : public prova::AmbienteGallerie {
protected:
  void SetUp() override {
    AmbienteGallerie::SetUp();
    prova::camera_a(1000);  // eye at (1000, 0) looking along +x; the right is −y
    punti_traversine_vicine.fill({-99999, -99999});
  }
  // Face corners lower right, lower left, upper left, upper right as vertices 1…4.
  void faccia(tipo_punto_montagna a1, tipo_punto_montagna a2, tipo_punto_montagna a3, tipo_punto_montagna a4) {
    vertici_montagna[1] = a1;
    vertici_montagna[2] = a2;
    vertici_montagna[3] = a3;
    vertici_montagna[4] = a4;
    disegna_quadrilatero(1, 2, 3, 4, RGB(10, 10, 10), RGB(200, 100, 50));
  }
  static POINTAPI schermo(const tipo_punto_montagna& v) {
    double xx = 0, yy = 0;
    trasforma_coordinate(xx, yy, v.x, v.y, v.z);
    return {CLng((centro_orizzontale + xx) * scala_orizzontale), CLng((centro_verticale + yy) * scala_verticale)};
  }
  // px: screen x of the edges of the field (the bearing's tangent 0.68 goes through tan again).
  const double bordo_sinistro = (0.75 - 1.2 * std::tan(0.68)) * 400;
  const double bordo_destro = (0.75 + 1.2 * std::tan(0.68)) * 400;
};

TEST_F(Facce, UnaFacciaTuttaInVistaEIlSuoQuadrilatero) {
  const tipo_punto_montagna a1{1200, -20, 0}, a2{1200, 20, 0}, a3{1200, 20, 30}, a4{1200, -20, 30};
  faccia(a1, a2, a3, a4);
  const std::array<tipo_punto_montagna, 4> attesi{a1, a2, a3, a4};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(punti_traversine_vicine[i].x, schermo(attesi[i]).x) << i;
    EXPECT_EQ(punti_traversine_vicine[i].y, schermo(attesi[i]).y) << i;
  }
  EXPECT_EQ(punti_traversine_vicine[4].x, -99999);
  const POINTAPI c = schermo({1200, 0, 10});
  EXPECT_EQ(pixel(c.x, c.y), RGB(200, 100, 50));
}

TEST_F(Facce, FacceFuoriCampoOVisteDaDietroNonSiDipingono) {
  const struct {
    const char* nome;
    tipo_punto_montagna a1, a2, a3, a4;
  } casi[] = {
      {"vista da dietro", {1200, 20, 0}, {1200, -20, 0}, {1200, -20, 30}, {1200, 20, 30}},
      {"tutta a sinistra", {1100, 400, 0}, {1100, 600, 0}, {1100, 600, 30}, {1100, 400, 30}},
      {"tutta a destra", {1100, -600, 0}, {1100, -400, 0}, {1100, -400, 30}, {1100, -600, 30}},
      {"dietro l'occhio", {800, -20, 0}, {800, 20, 0}, {800, 20, 30}, {800, -20, 30}},
      {"dietro l'occhio a cavallo", {800, -20, 0}, {800, 400, 0}, {800, 400, 30}, {800, -20, 30}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    faccia(c.a1, c.a2, c.a3, c.a4);
    EXPECT_TRUE(intatta());
    EXPECT_EQ(punti_traversine_vicine[0].x, -99999);
  }
}

TEST_F(Facce, TagliataLungoIlBordoSinistroDelCampo) {
  const tipo_punto_montagna a1{1200, 20, 0}, a2{1200, 400, 0}, a3{1200, 400, 30}, a4{1200, 20, 30};
  faccia(a1, a2, a3, a4);
  // a1, the foot cut at the edge, the top cut at the edge, a4: the outer corners are not used.
  EXPECT_EQ(punti_traversine_vicine[0].x, schermo(a1).x);
  EXPECT_NEAR(punti_traversine_vicine[1].x, bordo_sinistro, 1.5);
  EXPECT_NEAR(punti_traversine_vicine[2].x, bordo_sinistro, 1.5);
  EXPECT_EQ(punti_traversine_vicine[3].x, schermo(a4).x);
  EXPECT_EQ(punti_traversine_vicine[4].x, -99999);
  EXPECT_FALSE(intatta());
}

TEST_F(Facce, UnoSpigoloDietroLOcchioVieneTagliatoNonProiettato) {
  // The lower and upper right corners lie 100 m behind the eye, 30 m to the right.
  const tipo_punto_montagna a1{900, -30, 0}, a2{1200, 20, 0}, a3{1200, 20, 30}, a4{900, -30, 30};
  faccia(a1, a2, a3, a4);
  // The foot and the top are cut where they enter the field on the right; nothing comes
  // from behind the eye.
  EXPECT_NEAR(punti_traversine_vicine[0].x, bordo_destro, 1.5);
  EXPECT_EQ(punti_traversine_vicine[1].x, schermo(a2).x);
  EXPECT_EQ(punti_traversine_vicine[2].x, schermo(a3).x);
  EXPECT_NEAR(punti_traversine_vicine[3].x, bordo_destro, 1.5);
  EXPECT_EQ(punti_traversine_vicine[4].x, -99999);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(punti_traversine_vicine[static_cast<size_t>(i)].y, -2000) << i;
    EXPECT_LT(punti_traversine_vicine[static_cast<size_t>(i)].y, 2000) << i;
  }
  EXPECT_FALSE(intatta());
}

TEST_F(Facce, PiuLargaDelCampoTagliataSoloASinistra) {
  // Both edges out: the left boundary rows apply, the foot crossing both takes the right one.
  const tipo_punto_montagna a1{1100, -500, 0}, a2{1100, 500, 0}, a3{1100, 500, 30}, a4{1100, -500, 30};
  faccia(a1, a2, a3, a4);
  EXPECT_FALSE(intatta());
  for (int i = 0; i < 8 && punti_traversine_vicine[static_cast<size_t>(i)].x != -99999; ++i) {
    EXPECT_GT(punti_traversine_vicine[static_cast<size_t>(i)].x, -2000) << i;
    EXPECT_LT(punti_traversine_vicine[static_cast<size_t>(i)].x, 2600) << i;
  }
}

}  // namespace

}  // namespace prova_track_facce
