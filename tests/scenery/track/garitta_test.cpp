#include "scenery/track/garitta.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenery/signals/stato_signals.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "view/proiezione.h"

namespace prova_track_garitta {

using namespace vardomix;

namespace {

class Garitta : public prova::AmbienteGallerie {
protected:
  void SetUp() override {
    AmbienteGallerie::SetUp();
    luminosita = 1;
    colore_garitta = RGB(200, 190, 160);
    colore_segnale_tavole_nero = RGB(20, 20, 20);
    colore_segnale_tavole_bianco = RGB(240, 240, 240);
    colore_segnale_tavole_bianco_galleria = RGB(200, 200, 200);
    distanza_segnale = 0;
  }
  // The hut of section i seen with its end d metres ahead.
  void garitta(int32_t i, int32_t d) {
    prova::camera_a(50.0 * i - d);
    metro_disegno = 50 * i;
    disegna_garitta(i);
  }
  static POINTAPI media(int primo) {
    int64_t x = 0, y = 0;
    for (int k = primo; k < primo + 12; ++k) x += punti_poligono[static_cast<size_t>(k)].x, y += punti_poligono[static_cast<size_t>(k)].y;
    return {static_cast<int32_t>(x / 12), static_cast<int32_t>(y / 12)};
  }
};

TEST_F(Garitta, DueFasceSulDoppioBinarioUnaSulSemplice) {
  for (int binari : {2, 1}) {
    SCOPED_TRACE(binari);
    tela.riempi(prova::sfondo);
    numero_binari = binari;
    garitta(40, 80);
    const POINTAPI sinistra = media(0), destra = media(12);
    EXPECT_NE(pixel(sinistra.x, sinistra.y), prova::sfondo);
    EXPECT_EQ(pixel(destra.x, destra.y) != prova::sfondo, binari == 2);
  }
}

TEST_F(Garitta, LaFasciaDestraScivolaConLaDistanza) {
  // The right band's first vertex lies (6 cos 6.29 + 2.7 − t) metres right of the centre.
  const struct {
    int32_t d;
    double t;
  } casi[] = {{58, 0.023}, {150, 0.731}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.d);
    garitta(40, c.d);
    proietta_punto(50 * 40 - 51, 1.3, 2.88, 1);
    const double metri = (punti_poligono[12].x - proiezione_x) / proiezione_larghezza;
    EXPECT_NEAR(6 * std::cos(3.9 + 2.39) + 2.7 - metri, c.t, 0.02);
  }
}

TEST_F(Garitta, LaGarittaSfumaVersoIlNero) {
  garitta(40, 140);
  const POINTAPI sinistra = media(0);
  const COLORREF c = pixel(sinistra.x, sinistra.y);
  // 80 m into a range of 210 m towards black, not towards the daylight grey.
  EXPECT_NEAR(double(c & 0xFF), 200 * (1 - 80 / 210.0), 1);
  EXPECT_NEAR(double(c >> 16 & 0xFF), 160 * (1 - 80 / 210.0), 1);
}

TEST_F(Garitta, PaloASbarreConNoveFasceBianche) {
  for (int32_t galleria : {0, 1}) {
    SCOPED_TRACE(galleria);
    tela.riempi(prova::sfondo);
    tela.ForeColor = tela.FillColor = RGB(100, 100, 100);
    double x = 100, y = 40, l = 8, h = 320;
    int32_t strisce = 1;
    disegna_palo_segnale(x, y, l, h, galleria, strisce);
    const COLORREF bianco = galleria ? RGB(200, 200, 200) : RGB(240, 240, 240);
    // Column through the post: count the white runs and their heights.
    int bande = 0, altezza = 0;
    for (int yy = 0; yy < 400; ++yy) {
      const bool b = pixel(104, yy) == bianco;
      if (b) ++altezza;
      if (b && pixel(104, yy - 1) != bianco) ++bande;
    }
    EXPECT_EQ(bande, 9);
    EXPECT_NEAR(altezza / 9.0, 0.0375 * h, 1.0);
    // The black part runs from 0.19 to 0.81 of the height; above it, the plain post only
    // outside tunnels.
    EXPECT_EQ(pixel(104, CLng(y + 0.24 * h)), RGB(20, 20, 20));
    EXPECT_EQ(pixel(104, CLng(y + 0.05 * h)), galleria ? prova::sfondo : RGB(100, 100, 100));
  }
}

TEST_F(Garitta, StrisceDelleTavole) {
  tela.ForeColor = RGB(250, 0, 0);
  // Three boards: a low one, one whose lower edge lies above its upper one, a tall one.
  const POINTAPI q[12] = {{10, 10}, {40, 10}, {40, 20}, {10, 20},   {60, 50}, {90, 50}, {90, 40}, {60, 40},
                          {110, 100}, {140, 100}, {140, 180}, {110, 180}};
  for (int i = 0; i < 12; ++i) punti_poligono[static_cast<size_t>(i)] = q[i];
  int32_t n = 3;
  disegna_tavola_strisce(n);
  EXPECT_EQ(vertici_polilinee_2[0], 4 * 11);
  EXPECT_EQ(vertici_polilinee_2[1], 4 * 28);  // the tall board: its top 28 rows only
  EXPECT_EQ(riga_corrente, 4 * 11 + 4 * 28);
  EXPECT_EQ(pixel(25, 15), RGB(250, 0, 0));
  EXPECT_EQ(pixel(75, 50), prova::sfondo);
  EXPECT_EQ(pixel(125, 110), RGB(250, 0, 0));
  EXPECT_EQ(pixel(125, 150), prova::sfondo);
  // A negative count draws nothing.
  tela.riempi(prova::sfondo);
  n = -2;
  disegna_tavola_strisce(n);
  EXPECT_TRUE(intatta());
  EXPECT_EQ(riga_corrente, 0);
}

}  // namespace

}  // namespace prova_track_garitta
