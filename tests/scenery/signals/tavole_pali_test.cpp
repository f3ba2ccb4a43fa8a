// Boards on the poles, drawn on the board frames the pole pass leaves.
#include <utility>
#include <vector>

#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace prova_signals_tavole_pali {

using namespace vardomix;

namespace {

class TavolePali : public prova::AmbienteSegnali {
 protected:
  void SetUp() override {
    AmbienteSegnali::SetUp();
    prova::camera_a(4950);
    metro_disegno = 5000;
    distanza_oggetto = 50;
    distanza_disegno = 50;
    tipo_palo_corrente = 1;
    tavola_x = 100;
    tavola_y = 80;
    tavola_larghezza = 12;
    tavola_altezza = 40;
    palo_tavola_x = 400;
    palo_tavola_y = 80;
    palo_tavola_larghezza = 12;
    palo_tavola_altezza = 40;
  }
  void disegna(int16_t p1, int16_t p2 = 0, int16_t p3 = 0, int16_t p4 = 0, uint8_t p5 = 0) {
    slot(100, 0, 100, p1, p2, p3, p4, p5);
    registro.clear();
    disegna_tavola(100);
  }
  int32_t nero() const { return calcola_colore_distanza(colore_segnale_tavole_nero, 50, 0, 1); }
  int32_t bianco() const { return calcola_colore_distanza(colore_segnale_tavole_bianco, 50, 0, 1); }
  // Board rectangles (black ground) by their left edge.
  std::vector<int32_t> tavole() const {
    std::vector<int32_t> r;
    for (const auto& c : chiamate(tipo_chiamata_gdi::rettangolo))
      if (c.pennello == nero()) r.push_back(c.riquadro.Left);
    return r;
  }
  // The stripe calls, one per board: each figure is one stripe.
  std::vector<chiamata_gdi> strisce() const {
    std::vector<chiamata_gdi> r;
    for (const auto& c : chiamate(tipo_chiamata_gdi::polilinee))
      if (c.penna == bianco()) r.push_back(c);
    return r;
  }
};

}  // namespace

TEST_F(TavolePali, LatiEStrisceDalPrimoParametro) {
  struct caso {
    int16_t p1;
    std::vector<int32_t> tavole;
    std::vector<size_t> strisce;
    bool sinistra_inclinata;
  };
  const caso casi[] = {
      {43, {100, 400}, {3, 3}, false},  // both horizontal, three stripes
      {71, {100, 400}, {1, 1}, true},   // left slanted, right horizontal, one stripe
      {6, {}, {}, false},               // no board on either side
      {30, {100}, {}, false},           // stripe digit 0: a plain left board
      {15, {400}, {3}, false},          // digit 5: the three laid-out stripes only
      {47, {100, 400}, {3, 3}, false},
      {48, {100, 400}, {4, 4}, false},
      {49, {100, 400}, {3, 3}, false},
      {46, {100, 400}, {6, 6}, false},
  };
  for (const auto& k : casi) {
    disegna(k.p1);
    EXPECT_EQ(tavole(), k.tavole) << k.p1;
    const auto s = strisce();
    ASSERT_EQ(s.size(), k.strisce.size()) << k.p1;
    for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i].figure.size(), k.strisce[i]) << k.p1;
    if (!s.empty()) {
      const auto& prima = s[0].figure[0];
      EXPECT_EQ(prima[0].y > prima[1].y, k.sinistra_inclinata) << k.p1;
    }
  }
  EXPECT_EQ(tipo_lato_sx, 1);
  EXPECT_EQ(tipo_lato_dx, 1);
}

TEST_F(TavolePali, TavolaAltaSoloDalSuoLato) {
  disegna(42, 0, 1);  // tall left board, the right one keeps the stripe digit
  const auto s = strisce();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].figure.size(), 6u);
  EXPECT_EQ(s[1].figure.size(), 2u);
  disegna(42, 0, 0, 0, 1);
  const auto t = strisce();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].figure.size(), 2u);
  EXPECT_EQ(t[1].figure.size(), 6u);
}

TEST_F(TavolePali, PaliPropriEGalleria) {
  // Mast-less position: a post under each board; none in a tunnel, where the left board moves
  // 2 px right and its outline is the ground colour.
  tipo_palo_corrente = 0;
  disegna(43);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 4u);
  segmenti_linea[100].galleria = 1;
  disegna(43);
  const auto r = chiamate(tipo_chiamata_gdi::rettangolo);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].riquadro.Left, 102);
  EXPECT_EQ(r[0].penna, r[0].pennello);
  EXPECT_EQ(r[0].pennello, calcola_colore_distanza(colore_segnale_tavole_nero_galleria, 50, 1, 1));
}

TEST_F(TavolePali, StrisciaGialla) {
  const int32_t giallo = calcola_colore_distanza(colore_segnale_tavole_giallo, 50, 0, 1);
  // Frame width → vertical lines of the stripe (the board is one pixel narrower than its frame).
  const std::pair<int32_t, size_t> casi[] = {{4, 0}, {5, 1}, {12, 4}, {30, 10}};
  for (const auto& [larghezza, attese] : casi) {
    tavola_larghezza = larghezza;
    disegna(30, 1);
    size_t linee = 0;
    for (const auto& c : chiamate(tipo_chiamata_gdi::polilinee))
      if (c.penna == giallo) linee += c.figure.size();
    EXPECT_EQ(linee, attese) << larghezza;
  }
}

TEST_F(TavolePali, DueOggettiEArt53bis) {
  // Two board objects: both drawn, the first first; a third is ignored.
  slot(100, 2, 100, 30);
  slot(100, 5, 100, 10);
  slot(100, 7, 100, 33);
  registro.clear();
  disegna_tavola(100);
  EXPECT_EQ(tavole(), (std::vector<int32_t>{100, 400}));
  // An art. 53bis object takes the place of every board.
  slot(100, 9, 99);
  registro.clear();
  disegna_tavola(100);
  EXPECT_TRUE(tavole().empty());
  EXPECT_FALSE(registro.empty());
}

}  // namespace prova_signals_tavole_pali
