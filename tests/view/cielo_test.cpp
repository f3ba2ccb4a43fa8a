#include "view/cielo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "frame/form2.h"
#include "tests/view/ambiente_vista.h"

namespace prova_cielo {

using namespace vardomix;

namespace {

class Cielo : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    riga_sfondo = 0;
    luminosita_applicata = 1;
    luminosita_sfondo = 1;
    cursore_stelle = 0;
    riempimento_stelle = 0;
    conteggio_punti_stelle = {0, 0};
    scintillio_stelle = 0;
    passo_tempo = 0;
    scostamento_sfondo = 1050;  // the view's centre on column 1350
    stelle_sfondo.fill(tipo_punto_sfondo{});
    numero_stelle = -1;
  }
  // The picture as loaded and its working copy, every pixel the same colour.
  static void panorama(int larghezza, int altezza, COLORREF c) {
    for (int i : {0, 1}) {
      PictureBox& p = Form2.Picture3(i);
      p.Width(larghezza);
      p.Height(altezza);
      p.riempi(c);
    }
  }
  static std::set<std::pair<int, int>> bianchi() {
    std::set<std::pair<int, int>> s;
    const PictureBox& p = Form2.Picture3(0);
    for (int y = 0; y < p.altezza(); ++y)
      for (int x = 0; x < p.larghezza(); ++x)
        if (colore_da_pixel(p.riga(y)[x]) == RGB(255, 255, 255)) s.insert({x, y});
    return s;
  }
};

}  // namespace

TEST_F(Cielo, UnCicloDimezzaICanaliConPariAllaMeta) {
  // Rows of odd values, so that every halving is a tie: 1→0, 3→2, 5→2, 7→4, 255→128.
  PictureBox& sorgente = Form2.Picture3(1);
  panorama(5, 8, RGB(0, 0, 0));
  const int valori[5] = {1, 3, 5, 7, 255};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 5; ++x)
      sorgente.riga(y)[x] = pixel_da_colore(RGB(valori[x], valori[(x + 1) % 5], 254));
  luminosita = 0.5;
  for (int chiamata = 1; chiamata <= 13; ++chiamata) {
    luminosita_sfondo_varia();
    if (chiamata < 13) {
      EXPECT_EQ(luminosita_applicata, 1) << chiamata;  // the cycle is not over
    }
  }
  EXPECT_EQ(luminosita_applicata, 0.5);
  EXPECT_EQ(riga_sfondo, 0);
  const int attesi[5] = {0, 2, 2, 4, 128};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(GetPixel(&Form2.Picture3(0), x, y), RGB(attesi[x], attesi[(x + 1) % 5], 127))
          << x << "," << y;
}

TEST_F(Cielo, PassateIntercalateColFattoreDiInizioCiclo) {
  panorama(2, 8, RGB(200, 200, 200));
  Form2.Picture3(0).riempi(RGB(0, 0, 0));
  luminosita = 0.5;
  // Scan lines count from the bottom: line n is picture row 7 − n.
  auto rilucidata = [](int linea) { return GetPixel(&Form2.Picture3(0), 0, 7 - linea) != RGB(0, 0, 0); };
  for (int i = 0; i < 3; ++i) luminosita_sfondo_varia();  // lines 0, 4 and 8 (which is none)
  for (int linea = 0; linea < 8; ++linea) EXPECT_EQ(rilucidata(linea), linea == 0 || linea == 4) << linea;
  luminosita = 0.25;  // the daylight moves during the cycle
  for (int i = 0; i < 10; ++i) luminosita_sfondo_varia();
  for (int linea = 0; linea < 8; ++linea)
    EXPECT_EQ(GetPixel(&Form2.Picture3(0), 1, linea), RGB(100, 100, 100));
  EXPECT_EQ(luminosita_applicata, 0.5);
}

TEST_F(Cielo, StelleDiNotteSecondoLaMagnitudine) {
  panorama(3300, 40, RGB(0, 0, 0));
  luminosita = 0;
  luminosita_applicata = 0;
  const tipo_punto_sfondo stelle[] = {
      {1300, 10, 0}, {1310, 10, 3}, {1320, 10, 5}, {1330, 10, 9}, {1340, 10, 7}};
  for (size_t i = 0; i < std::size(stelle); ++i) stelle_sfondo[i] = stelle[i];
  numero_stelle = static_cast<int32_t>(std::size(stelle)) - 1;
  disegna_stelle();
  const std::set<std::pair<int, int>> attesi = {
      {1300, 10},                                                           // 0: one pixel
      {1310, 10}, {1311, 10},                                               // 3: two
      {1320, 10}, {1321, 10}, {1320, 9},                                    // 5: two, one above
      {1330, 10}, {1331, 10}, {1332, 10}, {1330, 9}, {1331, 9}, {1332, 9},  // 9: three and three
      {1340, 10}, {1341, 10}, {1340, 9},  {1341, 9},                        // 7: two and two
  };
  EXPECT_EQ(bianchi(), attesi);
}

TEST_F(Cielo, FinestraAllaCucituraPrendeDaEntrambiICapi) {
  panorama(3300, 20, RGB(0, 0, 0));
  luminosita = 0;
  luminosita_applicata = 0;
  scostamento_sfondo = 3100;  // centre on column 100: the window runs from −250 to 450
  const tipo_punto_sfondo stelle[] = {{3200, 5, 0}, {3000, 5, 0}, {400, 5, 0}, {500, 5, 0}};
  for (size_t i = 0; i < std::size(stelle); ++i) stelle_sfondo[i] = stelle[i];
  numero_stelle = 3;
  disegna_stelle();
  EXPECT_EQ(bianchi(), (std::set<std::pair<int, int>>{{3200, 5}, {400, 5}}));
}

TEST_F(Cielo, LuceEMaltempoSpengonoLeStelle) {
  panorama(3300, 20, RGB(0, 0, 0));
  stelle_sfondo[0] = {1350, 5, 9};
  numero_stelle = 0;
  // At dusk the passes go on but nothing is drawn.
  luminosita = 0.78;
  luminosita_applicata = 0.78;
  disegna_stelle();
  disegna_stelle();
  EXPECT_TRUE(bianchi().empty());
  EXPECT_EQ(conteggio_punti_stelle[0] + conteggio_punti_stelle[1], 0);  // 9 − 0.78 × 17 < 0: none passes
  // Bad weather: the haze climbs 0.2 a second and hides every star within 75 s.
  luminosita = 0;
  luminosita_applicata = 0;
  fattore_meteo = 0.5;
  passo_tempo = 37.5;
  disegna_stelle();
  EXPECT_NEAR(scintillio_stelle, 7.5, 1e-12);
  disegna_stelle();
  EXPECT_EQ(scintillio_stelle, 15);
  Form2.Picture3(0).riempi(RGB(0, 0, 0));
  for (int i = 0; i < 4; ++i) disegna_stelle();
  EXPECT_TRUE(bianchi().empty());
  // Clear weather again: back down, and the star shows once the haze is gone.
  fattore_meteo = 1;
  passo_tempo = 75;
  for (int i = 0; i < 4; ++i) disegna_stelle();
  EXPECT_EQ(scintillio_stelle, 0);
  EXPECT_FALSE(bianchi().empty());
}

TEST_F(Cielo, AssestaPortaCieloELuceAllOraCorrente) {
  panorama(6, 9, RGB(200, 100, 50));
  Form2.Picture3(0).riempi(RGB(0, 0, 0));
  riga_sfondo = 5;                      // in the middle of a cycle
  ora_simulata = 6 * 3600.0 + 30 * 60;  // half light
  luminosita = 1;
  assesta_cielo();
  EXPECT_NEAR(luminosita, 0.5, 1e-12);
  EXPECT_NEAR(luminosita_applicata, 0.5, 1e-12);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(GetPixel(&Form2.Picture3(0), x, y), RGB(100, 50, 25)) << x << "," << y;
}

}  // namespace prova_cielo
