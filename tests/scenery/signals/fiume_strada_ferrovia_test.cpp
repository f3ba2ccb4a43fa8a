// Rivers, roads and overpass ground painted as bands under the line.
#include <utility>

#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/fiume_strada_ferrovia.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace prova_signals_fiume_strada_ferrovia {

using namespace vardomix;

namespace {

class FiumeStradaFerrovia : public prova::AmbienteSegnali {
 protected:
  void SetUp() override {
    AmbienteSegnali::SetUp();
    attraversamenti_posizione = {};
    attraversamenti_tipo = {};
    attraversamenti_codice = {};
    attraversamenti_larghezza = {};
    inizi_cavalcavia = {};
    fini_cavalcavia = {};
  }
  void TearDown() override {
    attraversamenti_posizione = {};
    inizi_cavalcavia = {};
    fini_cavalcavia = {};
    AmbienteSegnali::TearDown();
  }
  // The screen row of a level D height units below the ground at metre m.
  static int32_t riga(int32_t m, double D) {
    proietta_punto(m, 2.0, 4.2, -1);
    return CLng(proiezione_y + (D + 5.75) * proiezione_altezza_ridotta);
  }
  void disegna_da(double p) {
    registro.clear();
    prova::camera_a(p);
    disegna_fiume_strada_ferrovia_mtr();
  }
};

}  // namespace

TEST_F(FiumeStradaFerrovia, SpondeEProfonditaDelFiume) {
  struct caso {
    int32_t lunghezza, sponda;
    double profondita;
  };
  const caso casi[] = {{18, 7, 0.9}, {148, 40, 2.0}, {300, 40, 2.0}};
  for (const auto& k : casi) {
    attraversamenti_posizione[0] = 5000;
    attraversamenti_tipo[0] = 1;
    attraversamenti_larghezza[0] = k.lunghezza;
    disegna_da(4980);
    const auto p = chiamate(tipo_chiamata_gdi::poligoni);
    ASSERT_EQ(p.size(), 3u) << k.lunghezza;  // near bank, water, far bank
    prova::camera_a(4980);
    EXPECT_EQ(p[0].figure[0][0].y, riga(5000 + k.sponda, k.profondita)) << k.lunghezza;
    EXPECT_EQ(p[0].figure[0][2].y, riga(5000, 0)) << k.lunghezza;
    EXPECT_EQ(p[1].pennello, calcola_colore_distanza(colore_fiume_acqua, k.sponda + 20, 0, 1));
  }
  // Not painted once the train is within 10 m of its far end, nor 700 m or more before it.
  attraversamenti_larghezza[0] = 18;
  disegna_da(5008);
  EXPECT_TRUE(registro.empty());
  disegna_da(4300);
  EXPECT_TRUE(registro.empty());
  disegna_da(4301);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::poligoni).size(), 3u);
}

TEST_F(FiumeStradaFerrovia, FiumeInFondoAllaLinea) {
  // A river running past the end of the route reads nothing beyond it.
  attraversamenti_posizione[0] = static_cast<int32_t>(punti_linea.size()) - 100;
  attraversamenti_tipo[0] = 1;
  attraversamenti_larghezza[0] = 3000;
  disegna_da(static_cast<double>(punti_linea.size()) - 150);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::poligoni).size(), 3u);
}

TEST_F(FiumeStradaFerrovia, Strade) {
  // Kind → width: the surface ends at S + w; gone once that is 16 m or less ahead. The surface
  // comes first, then one call per marking line and two for a median (face and kerb posts).
  struct caso {
    int32_t tipo, larghezza;
    size_t poligoni;
  };
  const caso casi[] = {{1, 10, 1}, {6, 14, 2}, {7, 21, 8}, {8, 28, 8}, {9, 37, 10}};
  for (const auto& [tipo, larghezza, poligoni] : casi) {
    attraversamenti_posizione[0] = 5000;
    attraversamenti_codice[0] = tipo;
    disegna_da(4900);
    const auto p = chiamate(tipo_chiamata_gdi::poligoni);
    ASSERT_EQ(p.size(), poligoni) << tipo;
    prova::camera_a(4900);
    EXPECT_EQ(p[0].figure[0][0].y, riga(5000 + larghezza, 2.5)) << tipo;
    disegna_da(5000 + larghezza - 16);
    EXPECT_TRUE(registro.empty()) << tipo;
  }
  // A kind outside 1…9 draws nothing.
  attraversamenti_codice[0] = 12;
  disegna_da(4900);
  EXPECT_TRUE(registro.empty());
}

TEST_F(FiumeStradaFerrovia, FinestraDelCavalcavia) {
  struct caso {
    int32_t inizio, fine, vicina, lontana;
  };
  // Train at 1000: the window runs 9 to 500 m ahead.
  const caso casi[] = {
      {1100, 1200, 1100, 1200}, {1005, 1200, 1009, 1200}, {1100, 1500, 1100, 1500},
      {1100, 1800, 1100, 1500}, {1600, 1800, 0, 0},       {900, 1009, 0, 0},
      {900, 1010, 1009, 1010},  {1499, 1500, 1499, 1500},
  };
  prova::camera_a(1000);
  for (const auto& k : casi) {
    inizi_cavalcavia[2] = k.inizio;
    fini_cavalcavia[2] = k.fine;
    int32_t v = -1, l = -1;
    cavalcavia_visibili(2, v, l);
    EXPECT_EQ(v, k.vicina) << k.inizio << "-" << k.fine;
    EXPECT_EQ(l, k.lontana) << k.inizio << "-" << k.fine;
  }
  inizi_cavalcavia[2] = 1100;
  fini_cavalcavia[2] = 1200;
  disegna_da(1000);
  const auto p = chiamate(tipo_chiamata_gdi::poligoni);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].pennello, colore_cavalcavia_cemento);
}

}  // namespace prova_signals_fiume_strada_ferrovia
