/*
 * Checks the sleepers drawn close to the camera: their number, position and thickness on single,
 * double and four-track line, and along a junction. Each sleeper is four consecutive points in
 * punti_traversine_vicine, ordered from far to near, with tracks 1 and 2 alternating. Tests that
 * call traversine_vicine or traversine_vicine_bivio directly first run calcola_righe_m_t_r.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/numeri.h"
#include "tests/view/ambiente_vista.h"
#include "view/letto_binario.h"
#include "view/traversine_vicine.h"

namespace prova_traversine_vicine {

using namespace vardomix;

namespace {

constexpr int32_t MASSICCIATA = RGB(130, 120, 100);
constexpr int32_t TRAVERSINE = RGB(60, 50, 40);

class TraversineVicine : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta();
    prova::camera_a(1000);
    treno_lento = 1;
    tela_scena = &tela;
    colore_massicciata = MASSICCIATA;
    colore_traversine = TRAVERSINE;
    colore_traversine_sfumate = RGB(100, 90, 80);
  }
  // The tests write to these globals, so a junction or station left set would reach the tests that
  // follow.
  void TearDown() override {
    prova::stato_iniziale();
    bivi[0] = tipo_bivio{};
    curvatura_bivi.fill(0);
    scenario.stazioni[2] = tipo_stazione{};
  }
  void binario_unico() { binari_prima_dopo = {1, 2}, posizione_cambio_binari = 0, lunghezza_cambio_binari = 0; }
  // Corners run far left, far right, near right, near left.
  const POINTAPI* quad(int j) { return punti_traversine_vicine.data() + 4 * j; }
  Superficie tela{600, 400, RGB(0, 0, 0)};
};

}  // namespace

TEST_F(TraversineVicine, LineaApertaDueBinariSovrappostiSeUnico) {
  binario_unico();
  disegna_m_t_r();
  EXPECT_EQ(numero_traversine_vicine, 52);
  EXPECT_EQ(numero_fasce_lontane, 2);
  for (int j = 0; j < 52; j += 2)
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(quad(j + 1)[k].x, quad(j)[k].x) << j;
      ASSERT_EQ(quad(j + 1)[k].y, quad(j)[k].y) << j;
    }
  EXPECT_EQ(GetPixel(&tela, 300, 369), TRAVERSINE);
  EXPECT_EQ(GetPixel(&tela, 300, 366), MASSICCIATA);  // between the sleepers of 11 m and 11.5 m
}

// Four quads make a metre, two for each track, so going 2 m further lowers the index by 8: 48 is
// 11 m and 40 is 13 m. Thickness 0 means that both edges share a row, not that the sleeper is
// missing.
TEST_F(TraversineVicine, SpessoreSecondoLaDistanza) {
  binario_unico();
  calcola_righe_m_t_r();
  traversine_vicine();
  // Track-1 sleepers of the whole metres 11, 13, 15 and 17 m ahead.
  const struct {
    int quad, spessore;
  } casi[] = {{48, 3}, {40, 2}, {32, 1}, {24, 0}};
  for (const auto& c : casi) EXPECT_EQ(quad(c.quad)[3].y - quad(c.quad)[0].y, c.spessore) << c.quad;
  // The far edge is narrower than the near edge.
  EXPECT_LT(quad(48)[1].x - quad(48)[0].x, quad(48)[2].x - quad(48)[3].x);
}

TEST_F(TraversineVicine, DoppioBinarioEQuattroBinariInStazione) {
  calcola_righe_m_t_r();
  traversine_vicine();
  const double w = 0.445 / 11;
  EXPECT_EQ(quad(49)[3].x, CLng(300 + 3060 * w));  // track 2 at full spacing
  stazione_corrente = 2;
  tipo_stazione& s = scenario.stazioni[2];
  s.inizio = 1150, s.fine = 1600, s.centro = 1400, s.scambi_esterni = 1;
  // The station starts 150 m ahead, within the 220 m, so the count doubles from 52 to 104; at 1300
  // it is 300 m ahead and the count falls back.
  traversine_vicine();
  EXPECT_EQ(numero_fasce_lontane, 4);
  EXPECT_EQ(numero_traversine_vicine, 104);
  s.inizio = 1300;  // the four-track mode starts 220 m before the station
  traversine_vicine();
  EXPECT_EQ(numero_traversine_vicine, 52);
}

TEST_F(TraversineVicine, BivioSoloOltreIlSuoInizio) {
  calcola_righe_m_t_r();
  tipo_bivio& b = bivi[0];
  b.posizione = 1015;
  b.direzione = 0;
  for (int k = 0; k < 100; ++k) b.punti[static_cast<size_t>(k)] = {1015.0 + k, 3.0};
  // The filler -5 shows which entries the call leaves untouched. A metre takes 16 points and the
  // table starts 23 m ahead, so 16 * 8 is metre 1015 and 16 * 7 is metre 1016.
  punti_traversine_vicine.fill({-5, -5});
  traversine_vicine_bivio(0);
  EXPECT_EQ(punti_traversine_vicine[16 * 8].x, -5);  // metre 1015: before the junction
  EXPECT_NE(punti_traversine_vicine[16 * 7].x, -5);  // metre 1016 lies on it
  EXPECT_LT(punti_traversine_vicine[16 * 7].x, 300);  // the junction track runs on the left

  // A bend correction beyond 3000 px ends the call without drawing.
  tela.riempi(0);
  b.direzione = 1;
  b.posizione = 1040;
  for (int k = 0; k < 100; ++k) b.punti[static_cast<size_t>(k)] = {1040.0 - k, 30.0};
  curvatura_bivi[0] = 1e6;
  traversine_vicine_bivio(0);
  for (int y = 192; y < 400; y += 2)
    for (int x = 0; x < 600; x += 2) ASSERT_EQ(GetPixel(&tela, x, y), 0);
}

}  // namespace prova_traversine_vicine
