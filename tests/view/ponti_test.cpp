#include "view/ponti.h"

#include <gtest/gtest.h>

#include "platform/numeri.h"
#include "tests/view/ambiente_vista.h"
#include "view/proiezione.h"

namespace prova_ponti {

using namespace vardomix;

namespace {

class Ponti : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(8000);
    tela.ridimensiona(600, 378);
    tela.riempi(RGB(0, 0, 0));
    tela_scena = &tela;
    tipo_suono_ponte_rilevato = 0;
    // The railings in the daylight grey, which the distance does not change.
    colore_ponte_ringhiera = RGB(119, 119, 119);
    colore_ponte_ringhiera_grande = RGB(119, 119, 119);
  }
  static void ponte(int32_t s, int16_t p1, int16_t p2, int16_t p4, uint8_t p5) {
    segmenti_linea[static_cast<size_t>(s)].oggetti[0] = {86, {0, p1, p2, 0, p4}, p5};
  }
  int disegnati() const {
    int n = 0;
    for (int y = 0; y < tela.altezza(); ++y)
      for (int x = 0; x < tela.larghezza(); ++x) n += tela.riga(y)[x] != pixel_da_colore(RGB(0, 0, 0));
    return n;
  }
  // Whether the left railing's post of metre m is drawn (its middle pixel).
  bool palo_sinistro(int32_t m) {
    proietta_punto(m, 2.0, 4.2, -1);
    const double L = proiezione_larghezza, A = proiezione_altezza_ridotta;
    const int32_t x = CLng(CLng(proiezione_x - 5.75 * L) - 1.3 * L);
    const int32_t y = CLng(proiezione_y + 5.15 * A);
    return GetPixel(&tela, x, y) == RGB(119, 119, 119);
  }
  Superficie tela;
};

}  // namespace

TEST_F(Ponti, SuonoDelPonteGrandeSecondoLaPosizioneDelTreno) {
  // A large bridge of section 40 spans 1903 to 1947 m.
  const struct {
    double posizione;
    int16_t p4;
    uint8_t p5;
    int32_t suono;
  } casi[] = {
      {1903 - 10, 0, 0, 2},                       // 10 m before its start
      {1903 - 11, 0, 0, 0},                       // too far
      {1903 + 22, 1, 0, 3},                       // 22 m past its start, fourth parameter 1
      {1903 + 21, 1, 0, 2}, {1903 + 5, 0, 1, 1},  // 5 m past its start, parameter byte 1
      {1947 + 9, 0, 0, 0},                        // 9 m past its end
  };
  for (const auto& c : casi) {
    ponte(40, 0, 1, c.p4, c.p5);
    prova::camera_a(c.posizione);
    tipo_suono_ponte_rilevato = 0;
    disegna_ponte_ringhiera(40, 0);
    EXPECT_EQ(tipo_suono_ponte_rilevato, c.suono) << c.posizione;
  }
}

TEST_F(Ponti, AltriTipiNonDisegnanoNulla) {
  ponte(40, 0, 2, 0, 0);
  prova::camera_a(1903);
  tipo_suono_ponte_rilevato = 3;
  disegna_ponte_ringhiera(40, 0);
  EXPECT_EQ(disegnati(), 0);
  EXPECT_EQ(tipo_suono_ponte_rilevato, 3);
  ponte(40, 0, 1, 0, 0);  // a large bridge draws its girders
  prova::camera_a(1800);
  disegna_ponte_ringhiera(40, 0);
  EXPECT_GT(disegnati(), 0);
}

TEST_F(Ponti, RinghiereSoloSullaCampataDelPontePiccolo) {
  // p4 = 1, p1 = 80: 30 m from 1910 to 1940.
  ponte(40, 80, 0, 1, 0);
  prova::camera_a(1880);
  disegna_ponte_ringhiera(40, 0);
  for (int32_t m : {1910, 1925, 1940}) EXPECT_TRUE(palo_sinistro(m)) << m;
  EXPECT_FALSE(palo_sinistro(1944));
  EXPECT_FALSE(palo_sinistro(1906));
  // A whole small bridge at 250 m is one batch, still drawn end to end.
  tela.riempi(RGB(0, 0, 0));
  ponte(40, 0, 0, 0, 0);
  prova::camera_a(1910 - 250);
  disegna_ponte_ringhiera(40, 0);
  EXPECT_GT(disegnati(), 0);
}

}  // namespace prova_ponti
