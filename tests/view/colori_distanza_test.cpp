/*
 * Checks how a scene colour fades with distance: towards grey or black in the haze, towards the
 * fog colour in fog, and to black under cover. The fixture puts the camera at metre 1000 of a
 * straight line; the tests then set globals such as the fog distance, the cover flags and the
 * headlight strength before calling the view functions. Colours are mostly compared exactly, so
 * the rounding of halves is part of what is checked.
 */
#include <gtest/gtest.h>

#include "tests/view/ambiente_vista.h"
#include "view/colori_distanza.h"

namespace prova_colori_distanza {

using namespace vardomix;

namespace {

class ColoriDistanza : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta();
    prova::camera_a(1000);
  }
  void copri_tutto() {
    for (auto& s : segmenti_linea) s.galleria = 1;
  }
};

struct caso_colore {
  double distanza;
  int32_t autoilluminato;
  int32_t atteso;
};

}  // namespace

TEST_F(ColoriDistanza, FoschiaVersoGrigioONeroConPariPerIMezzi) {
  const int32_t c = RGB(200, 100, 50);
  // The haze is complete at 300 m, so 150 m is halfway to 119: 200 → 159.5 → 160, 100 → 109.5 →
  // 110, 50 → 84.5 → 84, ties going to the even number. A distance of zero or less leaves the
  // colour alone.
  const caso_colore casi[] = {{150, 0, RGB(160, 110, 84)}, {300, 0, RGB(119, 119, 119)}, {500, 0, RGB(119, 119, 119)},
                              {0, 0, c},                   {-20, 0, c},                  {300, 1, RGB(0, 0, 0)},
                              {150, 1, RGB(100, 50, 25)}};
  for (const auto& k : casi)
    EXPECT_EQ(calcola_colore_distanza(c, k.distanza, k.autoilluminato, 1), k.atteso) << k.distanza;
}

TEST_F(ColoriDistanza, NebbiaOltreLaFoschiaPartedalColoreProprio) {
  distanza_nebbia = 400;
  colore_nebbia = RGB(200, 200, 200);
  // 350 m ahead: the haze gives the grey, the fog blends the element's own colour by 350/400.
  const int32_t c = RGB(0, 0, 0);
  // 200 × 350/400 = 175; starting from the haze grey 119 would give about 190 instead.
  EXPECT_EQ(calcola_colore_distanza(c, 350, 0, 1), RGB(175, 175, 175));
  // Self-lit things only fog dims: 100 m ahead, open line, (100 − 15) / 560.
  EXPECT_EQ(applica_nebbia(RGB(255, 0, 0), 100), mescola_colori(RGB(255, 0, 0), colore_nebbia, 85.0 / 560));
  distanza_nebbia = 0;
  EXPECT_EQ(applica_nebbia(RGB(255, 0, 0), 100), RGB(255, 0, 0));
}

TEST_F(ColoriDistanza, TrattiAllAperto) {
  EXPECT_DOUBLE_EQ(misura_tratti_galleria(1120), 120);
  EXPECT_DOUBLE_EQ(misura_tratti_galleria(1000), 0);
  EXPECT_DOUBLE_EQ(misura_tratti_galleria(900), 0);
  // The target is 2000 m ahead, but the measured length stops between 700 and 800 m.
  const double lontano = misura_tratti_galleria(3000);
  EXPECT_GT(lontano, 700);
  EXPECT_LE(lontano, 800);
  // A covered record (1050 ± 25) takes 50 m out of the open line.
  segmenti_linea[21].galleria = 1;
  EXPECT_DOUBLE_EQ(misura_tratti_galleria(1120), 70);
  copri_tutto();
  EXPECT_DOUBLE_EQ(misura_tratti_galleria(1120), 0);
}

TEST_F(ColoriDistanza, ElementiInGalleriaSonoNeriSenzaNebbia) {
  metro_disegno = 1100;
  const int32_t c = RGB(200, 100, 50);
  EXPECT_NE(calcola_colore_distanza_nebbia(c), 0);
  EXPECT_NE(calcola_colore_lontano(c), 0);
  // Record 22 is centred on 22 × 50 = metre 1100, the one being drawn.
  segmenti_linea[22].galleria = 1;
  EXPECT_EQ(calcola_colore_distanza_nebbia(c), 0);
  EXPECT_EQ(calcola_colore_lontano(c), 0);
}

TEST_F(ColoriDistanza, MescolaERotaieAiFari) {
  const int32_t a = RGB(10, 20, 30), b = RGB(250, 240, 230);
  EXPECT_EQ(mescola_colori(a, b, 1.5), b);
  EXPECT_EQ(mescola_colori(a, b, -1), a);
  EXPECT_EQ(mescola_colori(a, b, 0.5), RGB(130, 130, 130));

  tipo_colore_scena& v = voci_colori_scena[2 * ec_rotaie_parte_superiore];
  v.rosso = 200, v.verde = 200, v.blu = 210;
  luminosita = 0.5;
  intensita_fari = 0;
  calcola_colore_rotaie_fari();
  EXPECT_EQ(colore_rotaie_parte_superiore_riflesso, 0);
  EXPECT_EQ(colore_rotaie_parte_superiore_giorno, RGB(100, 100, 105));
  intensita_fari = 1;  // 0.1 + 0.45
  calcola_colore_rotaie_fari();
  // 200 × 0.55 = 110 and 210 × 0.55 = 115.5 → 116. The daylight colour rises to the same value,
  // since 0.55 exceeds the daylight of 0.5.
  EXPECT_EQ(colore_rotaie_parte_superiore_riflesso, RGB(110, 110, 116));
  EXPECT_EQ(colore_rotaie_parte_superiore_giorno, RGB(110, 110, 116));
  intensita_fari = 10;  // strong lights stay within white
  calcola_colore_rotaie_fari();
  EXPECT_EQ(colore_rotaie_parte_superiore_riflesso, RGB(255, 255, 255));
}

}  // namespace prova_colori_distanza
