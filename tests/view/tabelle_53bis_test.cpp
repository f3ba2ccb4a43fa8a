#include "view/tabelle_53bis.h"

#include <gtest/gtest.h>

#include "scenery/signals/stato_signals.h"
#include "tests/view/ambiente_vista.h"

namespace prova_tabelle_53bis {

using namespace vardomix;

namespace {

constexpr COLORREF giallo = RGB(240, 200, 0);
constexpr COLORREF nero = RGB(10, 10, 10);
constexpr COLORREF palo = RGB(90, 90, 90);
constexpr COLORREF palo_bordo = RGB(60, 60, 60);

class Tabella53bis : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(4000);
    prova::camera_a(1000);
    tela.ridimensiona(200, 120);
    tela.riempi(RGB(255, 255, 255));
    tela_scena = &tela;
    colore_segnale_attenzione_pl_senza_barriere_tavole_giallo = giallo;
    colore_segnale_attenzione_pl_senza_barriere_tavole_nero = nero;
    colore_segnale_attenzione_pl_senza_barriere_tavole_giallo_galleria = giallo;
    colore_segnale_attenzione_pl_senza_barriere_tavole_nero_galleria = nero;
    colore_segnale_palo = palo;
    colore_segnale_palo_bordo = palo_bordo;
    tavola_x = 100;
    tavola_y = 50;
    tavola_larghezza = 40;
    tavola_altezza = 20;
    distanza_oggetto = 0;
    distanza_segnale = 0;
    tipo_paloni_corrente = 0;
    palo_tavola = 1;
  }
  Superficie tela;
};

}  // namespace

TEST_F(Tabella53bis, PiastraEScacchiera) {
  tipo_paloni_corrente = 1;  // carried by a mast: no post of its own
  disegna_tavole_art_53bis(20);
  // Plate 100…139 × 50…69 outlined in black; blocks at x 121…139 (rows 50…55 and 60…65) and
  // x 100…119 (rows 55…60 and 65…69); column 120 is the upright strip of ground between them.
  auto scuro = [this](int x, int y) { return GetPixel(&tela, x, y) == nero; };
  for (int y = 50; y <= 69; ++y) {
    EXPECT_TRUE(scuro(100, y) && scuro(139, y)) << y;
    EXPECT_EQ(scuro(130, y), y <= 55 || (y >= 60 && y <= 65) || y == 69) << y;
    EXPECT_EQ(scuro(110, y), y == 50 || (y >= 55 && y <= 60) || y >= 65) << y;
    EXPECT_EQ(scuro(120, y), y == 50 || y == 69) << y;
    EXPECT_EQ(GetPixel(&tela, 99, y), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(&tela, 140, y), RGB(255, 255, 255));
  }
  EXPECT_EQ(GetPixel(&tela, 120, 60), giallo);
  EXPECT_EQ(GetPixel(&tela, 120, 49), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&tela, 120, 70), RGB(255, 255, 255));
}

TEST_F(Tabella53bis, PaloSoloInLineaAperta) {
  disegna_tavole_art_53bis(20);
  // The post: from (round(100 + 40/3), round(50 + 20 − 2)) = (113, 68) to (126, round(68 + 17.8)).
  EXPECT_EQ(GetPixel(&tela, 113, 80), palo);  // its outline
  EXPECT_EQ(GetPixel(&tela, 119, 80), palo_bordo);
  EXPECT_EQ(GetPixel(&tela, 126, 80), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&tela, 119, 86), RGB(255, 255, 255));
  // No post value left by the sign before it: no post.
  tela.riempi(RGB(255, 255, 255));
  palo_tavola = 0;
  disegna_tavole_art_53bis(20);
  EXPECT_EQ(GetPixel(&tela, 119, 80), RGB(255, 255, 255));
}

TEST_F(Tabella53bis, InGalleriaSenzaPaloEDuePixelPiuADestra) {
  segmenti_linea[20].galleria = 1;
  disegna_tavole_art_53bis(20);
  EXPECT_EQ(GetPixel(&tela, 119, 80), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&tela, 101, 60), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&tela, 102, 60), nero);
  EXPECT_EQ(GetPixel(&tela, 141, 60), nero);
  // Covered: the colours go to black with the distance.
  tela.riempi(RGB(255, 255, 255));
  distanza_oggetto = 300;
  disegna_tavole_art_53bis(20);
  EXPECT_EQ(GetPixel(&tela, 132, 57), RGB(0, 0, 0));
}

}  // namespace prova_tabelle_53bis
