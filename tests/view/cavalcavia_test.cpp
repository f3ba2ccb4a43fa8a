#include "view/cavalcavia.h"

#include <gtest/gtest.h>

#include "platform/numeri.h"
#include "tests/view/ambiente_vista.h"

namespace prova_cavalcavia {

using namespace vardomix;

namespace {

class Cavalcavia : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(20000);
    altezza_scena = 378;
    scostamento_vista = 0;
    tela.ridimensiona(600, 378);
    tela.riempi(RGB(0, 0, 0));
    tela_scena = &tela;
    distanza_disegno = 0;
    fuori_vista_ampio = 0;
    fine_cavalcavia_sopra_treno = 0;
    inizi_cavalcavia.fill(0);
    fini_cavalcavia.fill(0);
    finestra_pioggia = {-50, -50, 650, 428};
    pioggia_uscita_cavalcavia = 0;
  }
  static tipo_oggetto& oggetto(int32_t s, int16_t p1 = 0, int16_t p3 = 0, int16_t p4 = 0, uint8_t p5 = 0) {
    tipo_oggetto& o = segmenti_linea[static_cast<size_t>(s)].oggetti[0];
    o = {88, {0, p1, 0, p3, p4}, p5};
    return o;
  }
  Superficie tela;
};

}  // namespace

TEST_F(Cavalcavia, EstensioneDiUnCavalcaviaSempliceEDiUnoLungo) {
  oggetto(20);
  prova::camera_a(100.4);
  disegna_cavalcavia(20, 0);
  EXPECT_EQ(cavalcavia_inizio, CLng(100.4 - 500));
  EXPECT_EQ(cavalcavia_fine, CLng(100.4 + 900));
  EXPECT_EQ(cavalcavia_in_disegno, 1);
  EXPECT_EQ(inizi_cavalcavia[0], cavalcavia_inizio);  // published to the overpass table
  // A long one of 320 m whose start marker is in section 40, drawn from a section inside it.
  oggetto(40, 320, 0, 0, 1);
  oggetto(44);
  prova::camera_a(1500);
  disegna_cavalcavia(44, 0);
  EXPECT_EQ(cavalcavia_inizio, 1955);
  EXPECT_EQ(cavalcavia_fine, 2275);
  // 347 m: an end in the last five metres of a block moves back to its 44th metre.
  oggetto(40, 347, 0, 0, 1);
  disegna_cavalcavia(44, 0);
  EXPECT_EQ(cavalcavia_fine, 2299);
  // Found from its end marker ahead when no start marker lies behind.
  oggetto(40);
  oggetto(47, 170, 0, 1);
  disegna_cavalcavia(44, 0);
  EXPECT_EQ(cavalcavia_fine, 47 * 50 - 45 + 20);
  EXPECT_EQ(cavalcavia_inizio, cavalcavia_fine - 170);
}

TEST_F(Cavalcavia, SezioniIniziaLiEFineSopraIlTreno) {
  oggetto(3, 100, 0, 0, 1);
  prova::camera_a(50);
  disegna_cavalcavia(3, 0);  // only the defaults
  EXPECT_EQ(cavalcavia_inizio, -450);
  EXPECT_EQ(cavalcavia_fine, 950);
  EXPECT_EQ(inizi_cavalcavia[0], 0);
  // The end of the long overpass over the train, and 3 m past it it is forgotten.
  oggetto(30, 120, 0, 0, 1);
  prova::camera_a(1500);
  disegna_cavalcavia(30, 0);
  EXPECT_EQ(fine_cavalcavia_sopra_treno, 30 * 50 - 45 + 120);
  segmenti_linea[30].oggetti[0] = {};
  oggetto(31);
  prova::camera_a(1575 + 3);
  disegna_cavalcavia(31, 0);
  EXPECT_EQ(fine_cavalcavia_sopra_treno, 0);
}

TEST_F(Cavalcavia, LontanoNellaNebbiaSoloIlRettangoloDellApertura) {
  oggetto(40);
  colore_nebbia = RGB(180, 180, 170);
  distanza_nebbia = 200;
  prova::camera_a(2000 - 650);
  disegna_cavalcavia(40, 0);
  int nebbia = 0, altro = 0;
  for (int y = 0; y < 378; ++y)
    for (int x = 0; x < 600; ++x) {
      const COLORREF c = colore_da_pixel(tela.riga(y)[x]);
      nebbia += c == colore_nebbia;
      altro += c != colore_nebbia && c != RGB(0, 0, 0);
    }
  EXPECT_GT(nebbia, 0);
  EXPECT_EQ(altro, 0);
}

TEST_F(Cavalcavia, PioggiaSoloNellAperturaSottoIlCavalcavia) {
  oggetto(40, 320, 0, 0, 1);
  oggetto(46, 320, 0, 1);
  prova::camera_a(2000);  // under it
  disegna_cavalcavia(46, 0);
  EXPECT_EQ(pioggia_uscita_cavalcavia, 2 * (2275 - 2000));
  EXPECT_GT(finestra_pioggia.Right, finestra_pioggia.Left);
  EXPECT_GT(finestra_pioggia.Bottom, finestra_pioggia.Top);
  EXPECT_GT(finestra_pioggia.Left, 0);
}

TEST_F(Cavalcavia, SfumaturaDiUnaRiga) {
  // Row 10 of the canvas is shaded by a call for r = 11.
  for (int x = 0; x < 600; ++x) tela.riga(10)[x] = pixel_da_colore(RGB(200, 100, 50));
  punti_poligono_2[0] = {-20, 0};
  int32_t fine = 700;
  cavalcavia_sfuma(11, punti_poligono_2, fine, 0.5, 100);
  EXPECT_EQ(punti_poligono_2[0].x, 0);  // limited in place
  EXPECT_EQ(fine, 599);
  EXPECT_EQ(GetPixel(&tela, 0, 10), RGB(100, 50, 25));
  EXPECT_EQ(GetPixel(&tela, 597, 10), RGB(100, 50, 25));
  EXPECT_EQ(GetPixel(&tela, 598, 10), RGB(200, 100, 50));  // up to x_fine − 2
  cavalcavia_sfuma(11, punti_poligono_2, fine, 1, 100);
  EXPECT_EQ(GetPixel(&tela, 300, 10), RGB(0, 0, 0));
  for (int x = 0; x < 600; ++x) tela.riga(377)[x] = pixel_da_colore(RGB(200, 100, 50));
  cavalcavia_sfuma(378, punti_poligono_2, fine, 1, 100);  // outside 0…377: untouched
  EXPECT_EQ(GetPixel(&tela, 300, 377), RGB(200, 100, 50));
}

}  // namespace prova_cavalcavia
