/*
 * Checks the row-by-row fills of the track bed, rails and sleepers, both in the point tables they
 * leave behind and in the pixels drawn. The fills take their colour from the canvas's ForeColor
 * and draw on tela_scena, which the fixture points at its own canvas. An outline runs down the
 * left edge and back up the right one, so with n points row r pairs entry r with entry n - 1 - r.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi.h"
#include "scenery/track/riempimenti.h"
#include "tests/view/ambiente_vista.h"

namespace prova_riempimenti {

using namespace vardomix;

namespace {

class Riempimenti : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    tela_scena = &tela;
    tela.ForeColor = RGB(200, 0, 0);
  }
  void TearDown() override { prova::stato_iniziale(); }
  Superficie tela{600, 400, RGB(0, 0, 0)};
};

}  // namespace

// The entries come in pairs, left end at 2k and right end at 2k + 1, with the rows between the two
// given ones interpolated. From 10 to 15 the halfway value 12.5 becomes 13 for a gap of two rows
// but 12 for a gap of four, so the gaps can't share one expected formula.
TEST_F(Riempimenti, RigheIntermedieSecondoLoSaltoTraLeRighe) {
  const struct {
    int salto;
    std::vector<int32_t> sinistre;
  } casi[] = {{1, {10, 15}}, {2, {10, 13, 15}}, {3, {10, 12, 13, 15}}, {4, {10, 11, 12, 14, 15}}};
  for (const auto& c : casi) {
    distanze_righe[86] = static_cast<int16_t>(192 + c.salto);
    // Rows 0 and 1: left edges 9 and 14 (lines start one pixel right of them), right edges 40.
    std::array<POINTAPI, 4> fascia{{{9, 192}, {14, 192 + c.salto}, {39, 192 + c.salto}, {39, 192}}};
    proc_traversine_polilinee(4, fascia, 1, 0);
    for (size_t k = 0; k < c.sinistre.size(); ++k) {
      EXPECT_EQ(punti_linee_orizzontali[2 * k].x, c.sinistre[k]) << c.salto << " " << k;
      EXPECT_EQ(punti_linee_orizzontali[2 * k + 1].x, 40) << c.salto << " " << k;
    }
    EXPECT_EQ(riga_corrente, 2);
  }
}

// Only x is set here; the rows come from the y values already in the table. The 85 table rows have
// to cover all 191 screen rows from 192 to 382, so a skipped row in between fails the check.
TEST_F(Riempimenti, FasciaDelLettoRiempitaRigaPerRiga) {
  for (int r = 0; r <= 84; ++r) {
    punti_massicciata[static_cast<size_t>(r)].x = 250;
    punti_massicciata[static_cast<size_t>(169 - r)].x = 350;
  }
  proc_traversine_polilinee(170, punti_massicciata, 1, 0);
  for (int y = 192; y <= 382; ++y) {
    ASSERT_EQ(GetPixel(&tela, 300, y), RGB(200, 0, 0)) << y;
    ASSERT_EQ(GetPixel(&tela, 250, y), RGB(200, 0, 0)) << y;
    ASSERT_EQ(GetPixel(&tela, 249, y), 0) << y;
    ASSERT_EQ(GetPixel(&tela, 351, y), 0) << y;
  }
  EXPECT_EQ(GetPixel(&tela, 300, 191), 0);
  EXPECT_EQ(GetPixel(&tela, 300, 383), 0);
}

// Each pass moves both edges one pixel inwards: 100 and 110 meet at 105 after five passes, while
// the far row's 100 and 102 meet at 101 after one.
TEST_F(Riempimenti, RotaieStrettePassataDopoPassata) {
  for (int r = 0; r <= 84; ++r) {
    punti_rotaie[static_cast<size_t>(r)].x = 100;
    punti_rotaie[static_cast<size_t>(169 - r)].x = r == 0 ? 102 : 110;
    punti_rotaie[static_cast<size_t>(170 + r)].x = 200;  // a rail one pixel wide
    punti_rotaie[static_cast<size_t>(339 - r)].x = 201;
  }
  proc_rotaie_polilinee(2);
  EXPECT_EQ(punti_rotaie[84].x, 105);
  EXPECT_EQ(punti_rotaie[85].x, 105);
  EXPECT_EQ(punti_rotaie[0].x, 101);  // the far row closed after one pass and stopped the later ones
  EXPECT_EQ(punti_rotaie[169].x, 101);
  EXPECT_EQ(punti_rotaie[170 + 84].x, 200);  // outlined once, not narrowed
  EXPECT_EQ(GetPixel(&tela, 104, 380), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(&tela, 112, 380), 0);
}

// Four points come first, then two for each row, with the direction alternating so that one line
// covers the shape. Rows 50 to 52 give 4 + 2 * 3 = 10 points, and row 51 has the halfway edges 9
// and 22. The second shape has a single row, hence 6.
TEST_F(Riempimenti, QuadrilateriAZigzag) {
  const std::array<POINTAPI, 8> quad{{{10, 50}, {20, 50}, {24, 52}, {8, 52}, {30, 60}, {40, 60}, {40, 60}, {30, 60}}};
  proc_traversine_segmenti(quad, 2);
  EXPECT_EQ(vertici_polilinee_2[0], 10);
  const std::array<POINTAPI, 6> attesi{{{10, 50}, {20, 50}, {22, 51}, {9, 51}, {8, 52}, {24, 52}}};
  for (size_t k = 0; k < attesi.size(); ++k) {
    EXPECT_EQ(punti_poligono_2[4 + k].x, attesi[k].x) << k;
    EXPECT_EQ(punti_poligono_2[4 + k].y, attesi[k].y) << k;
  }
  EXPECT_EQ(vertici_polilinee_2[1], 6);
  EXPECT_EQ(punti_poligono_2[10 + 4].x, 30);
  EXPECT_EQ(punti_poligono_2[10 + 5].x, 40);
  EXPECT_EQ(GetPixel(&tela, 15, 51), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(&tela, 35, 60), RGB(200, 0, 0));
}

TEST_F(Riempimenti, QuadrilateriCheNonStannoNelBufferNonDisegnanoNulla) {
  std::vector<POINTAPI> quad;
  for (int j = 0; j < 30; ++j) {
    const int32_t x = 10 + 15 * j;
    quad.insert(quad.end(), {{x, 100}, {x + 10, 100}, {x + 10, 200}, {x, 200}});
  }
  proc_traversine_segmenti(quad, 30);
  // The shapes are 10 px wide, so a step of 3 px can't miss one.
  for (int y = 100; y <= 200; y += 10)
    for (int x = 0; x < 600; x += 3) ASSERT_EQ(GetPixel(&tela, x, y), 0) << x << " " << y;
  // A quadrilateral upside down is left out; the others are drawn.
  const std::array<POINTAPI, 8> due{{{10, 60}, {20, 60}, {20, 50}, {10, 50}, {30, 50}, {40, 50}, {40, 52}, {30, 52}}};
  proc_traversine_segmenti(due, 2);
  // 10 is the count of the second shape's three rows: the one left out takes no slot.
  EXPECT_EQ(vertici_polilinee_2[0], 10);
  EXPECT_EQ(GetPixel(&tela, 35, 51), RGB(200, 0, 0));
  EXPECT_EQ(GetPixel(&tela, 15, 55), 0);
}

}  // namespace prova_riempimenti
