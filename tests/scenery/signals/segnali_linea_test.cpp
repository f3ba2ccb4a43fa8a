#include "scenery/signals/segnali_linea.h"

#include <cmath>

#include "platform/numeri.h"
#include "scenery/signals/marmotte.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_scena.h"
#include "view/oggetti_linea.h"
#include "view/proiezione.h"

namespace prova_signals_segnali_linea {

using namespace vardomix;

namespace {

using Segnali = prova::AmbienteSegnali;

double centro_y(const chiamata_gdi& c) {
  return (c.riquadro.Top + c.riquadro.Bottom) / 2.0;
}
double centro_x(const chiamata_gdi& c) {
  return (c.riquadro.Left + c.riquadro.Right) / 2.0;
}

}  // namespace

TEST_F(Segnali, CodiceDelleTeste) {
  struct caso {
    int32_t c, sx, dx, rappel_sx, rappel_dx, placca;
  };
  // Heads 0 none, 1 banded, 2/3 plain; rappel −1 none; plate 1 square.
  const caso casi[] = {
      {8, 2, 2, -1, -1, 0},    // plain posts both sides, no rappel, round discs
      {13, 1, 0, 1, -1, 0},    // banded left head with a rappel of type 1
      {402, 0, 2, -1, 1, 0},   // plain right head, rappel type 1, round discs
      {502, 0, 2, -1, 1, 1},   // the same on square plates
      {205, 1, 2, -1, 0, 0},   // banded left, plain right with a dark rappel
      {9, 3, 0, -1, -1, 0},    // the second plain kind
      {0, 0, 0, -1, -1, 0},    // nothing at all
      {1000, 0, 0, -1, 4, 0},  // from 1000 up the right-hand rappel is 4 or more: no bars
  };
  for (const auto& k : casi) {
    const tipo_codice_segnale r = decodifica_codice_segnale(k.c);
    EXPECT_EQ(r.lato_sx, k.sx) << k.c;
    EXPECT_EQ(r.lato_dx, k.dx) << k.c;
    EXPECT_EQ(r.rappel_sx, k.rappel_sx) << k.c;
    EXPECT_EQ(r.rappel_dx, k.rappel_dx) << k.c;
    EXPECT_EQ(r.placca_dx, k.placca) << k.c;
  }
  // The left-hand rappel goes dark while the head shows stop (red over nothing lit), and the
  // right-hand one keeps its type whatever the aspect.
  EXPECT_EQ(decodifica_codice_segnale(24, 2, 0).rappel_sx, 0);
  EXPECT_EQ(decodifica_codice_segnale(24, 2, 1).rappel_sx, 0);
  EXPECT_EQ(decodifica_codice_segnale(24, 3, 0).rappel_sx, 2);
  EXPECT_EQ(decodifica_codice_segnale(24, 2, 3).rappel_sx, 2);
  EXPECT_EQ(decodifica_codice_segnale(602, 2, 0).rappel_dx, 2);
}

TEST_F(Segnali, LuciImpilateSenzaVuoti) {
  // Lamps (green, none, yellow) on a plain left head 60 m ahead.
  prova::camera_a(4900);
  int16_t w1 = 40, w2 = 0, w3 = 30;
  disegna_segnale(4960, w1, w2, w3, 6);
  EXPECT_EQ(tipo_lato_sx, 2);
  EXPECT_EQ(tipo_lato_dx, 0);
  EXPECT_DOUBLE_EQ(distanza_segnale, 60);
  proietta_punto(4960, 2.0, 4.2, -1);
  const double x = proiezione_x - 5.75 * proiezione_larghezza, y0 = proiezione_y, A = proiezione_altezza;
  const auto gialle = ellissi_di(colore_segnale_luce_gialla);
  const auto verdi = ellissi_di(colore_segnale_luce_verde);
  ASSERT_FALSE(gialle.empty());
  ASSERT_FALSE(verdi.empty());
  EXPECT_NEAR(centro_y(gialle.back()), y0, 1.0);
  EXPECT_NEAR(centro_y(verdi.back()), y0 - 0.824 * A, 1.0);
  EXPECT_NEAR(centro_x(gialle.back()), x, 1.0);
  EXPECT_NEAR(centro_x(verdi.back()), x, 1.0);
  // The cab-signalling board would hang below this head.
  EXPECT_GT(segnale_proiezione_y, y0);
  EXPECT_NEAR(segnale_proiezione_x, x, 1e-9);
}

TEST_F(Segnali, FinestraDelDispatcher) {
  // Drawn only while 5 m < distance to the signal < 560 m (the section 45…600 m ahead).
  slot(100, 0, 1, 40, 0, 30, 6);
  for (const double d : {45.0, 45.5, 599.5, 600.0}) {
    distanza_segnale = -1;
    prova::camera_a(5000 - d);
    disegna_oggetto(100);
    const bool disegnato = distanza_segnale != -1;
    EXPECT_EQ(disegnato, d > 45 && d < 600) << d;
    if (disegnato) { EXPECT_DOUBLE_EQ(distanza_segnale, d - 40) << d; }
  }
}

TEST_F(Segnali, ProtezionePropriaAlPostoDelSegnale) {
  // Red over dark on a plain left head, in a section that holds a level crossing's object 103
  // for three crossings: the crossing's own protection signal, three red lamps and "3PL".
  slot(100, 0, 1, 20, 10, 0, 6);
  slot(100, 1, 103, 3);
  prova::camera_a(4900);
  distanza_oggetto = 100;
  disegna_oggetto(100);
  EXPECT_TRUE(ellissi_di(colore_segnale_luce_rossa).empty());  // no disc of a main signal
  EXPECT_EQ(ellissi_di(colore_segnale_protezione_propria_pl_luce_rossa).size(), 3u);
  EXPECT_TRUE(ellissi_di(colore_segnale_protezione_propria_pl_luce_verde).empty());
  EXPECT_TRUE(scritto("3PL"));
  proietta_punto(4960, 2.0, 4.2, -1);
  EXPECT_NEAR(segnale_proiezione_y,
              proiezione_y + 1.4 * proiezione_larghezza + 0.5 * proiezione_altezza_ridotta, 1e-9);

  // Green on top: the column of two green lamps; one crossing: no plate.
  slot(100, 0, 1, 40, 10, 0, 6);
  slot(100, 1, 103, 1);
  registro.clear();
  disegna_oggetto(100);
  EXPECT_EQ(ellissi_di(colore_segnale_protezione_propria_pl_luce_verde).size(), 2u);
  EXPECT_TRUE(testi().empty());
}

TEST_F(Segnali, MarmottaDimensioniMinime) {
  disegna_marmotta(100, 200, 1.49, 1);
  EXPECT_TRUE(registro.empty());
  disegna_marmotta(100, 200, 1.5, 1);
  const auto poligoni = chiamate(tipo_chiamata_gdi::poligoni);
  ASSERT_EQ(poligoni.size(), 1u);
  ASSERT_EQ(poligoni[0].figure.size(), 1u);
  EXPECT_EQ(poligoni[0].figure[0].size(), 7u);
}

TEST_F(Segnali, MarmottaLuci) {
  const int32_t luce = colore_marmotta_luce;
  // Left edge of the lower-left lamp: X + 1 for s = 10 and 20, X + 2 for s = 30; at s = 10
  // the lamp (1.5 px) is too small to be drawn, at 20 and 30 it is drawn in its box.
  for (const auto& [s, sinistra] : {std::pair{10.0, 101}, {20.0, 101}, {30.0, 102}}) {
    const RECT box = lampade_marmotta(100, 200, s).basso_sinistra;
    EXPECT_EQ(box.Left, sinistra) << s;
    EXPECT_EQ(lampade_marmotta(100, 200, s).alto_sinistra.Left, sinistra) << s;
    registro.clear();
    disegna_marmotta(100, 200, s, 0);
    const auto lampade = ellissi_di(luce);
    ASSERT_EQ(lampade.size(), s > 10 ? 1u : 0u) << s;
    if (s > 10) { EXPECT_EQ(lampade[0].riquadro.Left, box.Left) << s; }
  }
  // Aspect 1: the two lower lamps side by side; 2: the two left lamps one above the other.
  registro.clear();
  disegna_marmotta(100, 200, 20, 1);
  auto l = ellissi_di(luce);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].riquadro.Top, l[1].riquadro.Top);
  EXPECT_LT(l[0].riquadro.Left, l[1].riquadro.Left);
  registro.clear();
  disegna_marmotta(100, 200, 20, 2);
  l = ellissi_di(luce);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0].riquadro.Left, l[1].riquadro.Left);
  EXPECT_GT(l[0].riquadro.Top, l[1].riquadro.Top);
  // Too small for ellipses (s = 5): aspect 1 draws a line from X to X + 3.5 rounded.
  registro.clear();
  disegna_marmotta(100, 200, 5, 1);
  EXPECT_TRUE(ellissi_di(luce).empty());
  const auto linee = chiamate(tipo_chiamata_gdi::polilinee);
  ASSERT_EQ(linee.size(), 1u);
  EXPECT_EQ(linee[0].figure[0][0].x, 100);
  EXPECT_EQ(linee[0].figure[0][1].x, 104);
}

TEST_F(Segnali, MarmottaLampeggiaColTempoDelComputer) {
  // Flashing lamps are lit while Round(t) Mod 3 is 0 or 1.
  struct caso {
    double t;
    bool accesa;
  };
  const caso casi[] = {{36000.0, true},  {36001.0, true}, {36002.0, false},
                       {36002.5, false}, {36003.4, true}, {36001.6, false}};
  for (const auto& k : casi) {
    orologio_prova_imposta(0, k.t);
    for (const int32_t aspetto : {3, 4, 7}) {
      registro.clear();
      disegna_marmotta(100, 200, 20, aspetto);
      const size_t attese = !k.accesa ? 0 : (aspetto == 3 ? 2 : 1);
      EXPECT_EQ(ellissi_di(colore_marmotta_luce).size(), attese) << k.t << " " << aspetto;
    }
  }
}

TEST_F(Segnali, MarmottaDellaLinea) {
  // Object 104 with aspects 0 (left) and 2 (right): only the right-hand dwarf, 2.1 m right.
  slot(100, 0, 104, 0, 2);
  for (const double d : {7.0, 8.0, 131.0}) {
    registro.clear();
    prova::camera_a(5000 - d);
    distanza_disegno = static_cast<int32_t>(d);
    disegna_oggetto(100);
    const auto poligoni = chiamate(tipo_chiamata_gdi::poligoni);
    if (d <= 7 || d > 130) {
      EXPECT_TRUE(poligoni.empty()) << d;
      continue;
    }
    ASSERT_EQ(poligoni.size(), 1u) << d;
    proietta_punto(5000, 2.1, 0.0, 1);
    EXPECT_EQ(poligoni[0].figure[0][0].x, CLng(proiezione_x));
    EXPECT_DOUBLE_EQ(distanza_marmotta, d);
  }
}

TEST_F(Segnali, AgliEstremiDelPercorso) {
  // Signals and dwarfs on the first and last sections, and past the end of the route, read
  // only the route's own points and sections (the sanitizer would catch anything else).
  slot(0, 0, 101, 7, 20, 5012, 45);
  prova::camera_a(-100);
  for (const int32_t m : {-40, 7960, 8000, 9960}) {
    int16_t w1 = 40, w2 = 30, w3 = 0;
    disegna_segnale(m, w1, w2, w3, 8);
  }
  distanza_disegno = 10;
  for (const int32_t n : {0, 160, 161, 200}) {
    disegna_marmotta_linea(n, 1, 1);
    disegna_marmotta_linea(n, 2, 0);
  }
  prova::camera_a(7990);
  disegna_oggetto(160);
  disegna_oggetto(161);
  SUCCEED();
}

}  // namespace prova_signals_segnali_linea
