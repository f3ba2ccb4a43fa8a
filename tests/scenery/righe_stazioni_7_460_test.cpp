// Track offsets and platform outlines of the rows of the layout-7, 760 and 460 stations.
#include "scenery/stations/righe_stazioni_7_460.h"

#include <cmath>

#include "scenery/stations/letti_stazioni_7_460.h"
#include "view/stato_view.h"
#include "tests/scenery/ambiente_scenario.h"

namespace vardomix::prova_righe_stazioni_7_460 {
namespace {

class RigheStazioni : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    spostamento_laterale_vista = 0;
  }
  void TearDown() override {
    spostamento_laterale_vista = 0;
    prova::Scenario::TearDown();
  }
};

TEST_F(RigheStazioni, OffsetsQuarantaMetriDopoLInizio) {
  offsets_stazione7_460 o;
  offsets_stazione7(40, 500, false, false, o);
  EXPECT_DOUBLE_EQ(o.a, -1250);
  EXPECT_NEAR(o.b, -6800 * std::pow(0.8, 0.4), 1e-9);
  EXPECT_NEAR(o.b, -6219.35, 0.01);
  EXPECT_NEAR(o.c3, o.b - 9800 * std::pow(9.0 / 50, 1.82), 1e-9);
  EXPECT_NEAR(o.c3 - o.b, -432.3, 0.05);
  EXPECT_EQ(o.c4, o.c3);
  EXPECT_EQ(o.c5, o.c4);
  // The first (farthest) row keeps B and the further tracks on the line.
  offsets_stazione7(300, 300, true, false, o);
  EXPECT_DOUBLE_EQ(o.a, -2500);
  EXPECT_EQ(o.b, 0);
  EXPECT_EQ(o.c3, 0);
  EXPECT_EQ(o.c5, 0);
  // Deep inside: every track at its full offset.
  offsets_stazione7(200, 200, false, false, o);
  EXPECT_DOUBLE_EQ(o.b, -6800);
  EXPECT_DOUBLE_EQ(o.c3, -16600);
  EXPECT_DOUBLE_EQ(o.c4, -20600);
  EXPECT_DOUBLE_EQ(o.c5, -32600);
  // A short station: the end ease is applied last and decides.
  offsets_stazione7(30, 30, false, false, o);
  EXPECT_DOUBLE_EQ(o.a, -2500 * addolcimento_estremi_stazione(30, 80));
  EXPECT_EQ(o.c3, o.b);
}

TEST_F(RigheStazioni, LeTransizioniLungheIniziano50MetriFuori) {
  offsets_stazione7_460 o;
  // 20 m before the start: 30 m into the long ease; B and the further tracks by the station's own ends.
  offsets_stazione7(-20, 600, false, true, o);
  EXPECT_DOUBLE_EQ(o.a, -2500 * addolcimento_estremi_stazione(30, 160));
  EXPECT_NEAR(o.a, -164.65, 0.01);
  EXPECT_DOUBLE_EQ(o.b, -6800 * addolcimento_estremi_stazione(30, 120));
  EXPECT_DOUBLE_EQ(o.di, -20);
  EXPECT_EQ(o.c3, o.b);
  // The first row keeps the extension.
  offsets_stazione7(-20, 600, true, true, o);
  EXPECT_DOUBLE_EQ(o.di, 30);
}

TEST_F(RigheStazioni, FineVicinaDelPrimoBoxSegueIlTreno) {
  stazione(1000, 1600, 1300);
  const struct {
    int32_t dentro, n1, n2;
  } casi[] = {{63, 82, 115}, {64, 79, 115}, {70, 85, 115}, {77, 92, 115}, {78, 93, 113}};
  for (const auto& c : casi) {
    posizione_treno_intera = 1000 + c.dentro;
    EXPECT_EQ(fine_vicina_box_1(), c.n1) << c.dentro;
    EXPECT_EQ(fine_vicina_box_2(), c.n2) << c.dentro;
  }
}

TEST_F(RigheStazioni, LettoDellaStazioneChiudeIMarciapiediEAllargaLeSponde) {
  tipo_stazione& S = stazione(1100, 1700, 1400);
  prova::camera_a(1050);
  disegna_stazione7_m_t_r();
  // From 50 m before the start the whole station lies in the rows: the island, the wide platform and
  // both right-hand boxes are opened at their far ends and closed at their near ends.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(stato_testate_marciapiedi[static_cast<size_t>(k)], 3) << k;
  EXPECT_GT(righe_marciapiedi[0], 10);
  EXPECT_GT(righe_marciapiedi[2], 5);
  EXPECT_EQ(allargamento_marciapiede_a, 0);
  // The island lies right of the train's track A, the wide platform left of track B.
  const POINTAPI isola = punti_marciapiede_a[static_cast<size_t>(100 - righe_marciapiedi[0])];
  const POINTAPI larga = punti_marciapiede_b[static_cast<size_t>(99 + righe_marciapiedi[2])];
  EXPECT_GT(isola.x, larga.x);

  // On the side track with the eye shifted 6.8 m: the edges widen to their limits.
  S.binario_laterale = 1;
  prova::camera_a(1300);
  spostamento_laterale_vista = -6.8;
  disegna_stazione7_m_t_r();
  EXPECT_DOUBLE_EQ(allargamento_marciapiede_a, 490);
  EXPECT_DOUBLE_EQ(allargamento_marciapiede_b, -850);
  // The near ends lie behind the train: the outlines stay open down to the nearest row.
  EXPECT_EQ(stato_testate_marciapiedi[0], 1);
  EXPECT_EQ(stato_testate_marciapiedi[1], 1);
}

TEST_F(RigheStazioni, Layout460ScriveSoloQuattroBinari) {
  tipo_stazione& S = stazione(1100, 1700, 1400);
  S.tipo = 52;
  prova::camera_a(1200);
  constexpr POINTAPI segno{-7777, -7777};
  for (size_t i = 8 * 65; i < punti_superficie_rotaie.size(); ++i) punti_superficie_rotaie[i] = segno;
  disegna_stazione460_m_t_r();
  for (size_t i = 8 * 65; i < punti_superficie_rotaie.size(); ++i) ASSERT_EQ(punti_superficie_rotaie[i].x, segno.x) << i;
  EXPECT_EQ(scostamento_binario_stazione_1, -2500);
  // The deep rows of a 460 station keep B at −6800.
  EXPECT_DOUBLE_EQ(scostamento_binario_stazione_2, -6800);
}

}  // namespace
}  // namespace vardomix::prova_righe_stazioni_7_460
