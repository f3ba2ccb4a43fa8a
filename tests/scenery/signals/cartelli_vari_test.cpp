// Indicator, stop, cfs and tip boards.
#include <string>
#include <vector>

#include "scenario/stato_scenario.h"
#include "scenery/signals/cartelli.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/oggetti_linea.h"
#include "view/stato_view.h"

namespace prova_signals_cartelli_vari {

using namespace vardomix;

namespace {

class CartelliVari : public prova::AmbienteSegnali {
 protected:
  void disegna_da(int32_t d) {
    registro.clear();
    prova::camera_a(5000 - d);
    distanza_oggetto = d;
    distanza_disegno = d;
    disegna_oggetto(100);
  }
};

using righe = std::vector<std::string>;

}  // namespace

TEST_F(CartelliVari, RigheDelCartelloIndicatore) {
  const std::pair<std::string, righe> casi[] = {
      {"(AB)(CDEF)", {"AB", "CDEF"}},
      {"x(A)y(B)z(C)(D)", {"A", "B", "C"}},  // text outside the groups is dropped; at most three
      {"()(AB)", {"", "", ""}},              // an empty group is found again at its own "("
      {"(AB)(CD", {"AB", "CD"}},             // an unterminated group ends at the string's end
      {"(ABC", {"ABC"}},
      {"ABC", {}},                           // no "(": no lines
      {"", {}},
  };
  for (const auto& [testo, attese] : casi) EXPECT_EQ(righe_cartello_indicatore(testo), attese) << testo;
}

TEST_F(CartelliVari, CartelloIndicatore) {
  scenario.scritte[7] = "(AB)(CDEF)";
  slot(100, 0, 14, 7);
  disegna_da(100);
  EXPECT_EQ(testi(), (righe{"A", "B", "C", "D", "E", "F"}));
  // Two lines; the board is sized for the two cells of the first: the second runs past it.
  const auto tavola = chiamate(tipo_chiamata_gdi::rettangolo)[0].riquadro;
  const auto* a = testo("A");
  const auto* b = testo("B");
  const auto* f = testo("F");
  EXPECT_LT(a->riquadro.Top, testo("C")->riquadro.Top);
  EXPECT_LE(b->riquadro.Right, tavola.Right);
  EXPECT_GT(f->riquadro.Right, tavola.Right);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 3u);  // board and two posts
  // No "(": an empty board, no letters.
  scenario.scritte[7] = "AB";
  disegna_da(100);
  EXPECT_TRUE(testi().empty());
  // Nothing once the row is less than 21 m ahead; in a tunnel a single rectangle.
  scenario.scritte[7] = "(AB)";
  disegna_da(20);
  EXPECT_TRUE(registro.empty());
  segmenti_linea[99].galleria = 1;
  disegna_da(100);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 1u);
  EXPECT_EQ(testo("A")->penna, calcola_colore_distanza(colore_cartello_indicatore_scritta_galleria, 85, 1, 1));
}

TEST_F(CartelliVari, TabellaFermataLatiEPiastra) {
  struct caso {
    int16_t p1, p2;
    int32_t d;
    size_t tabelle;
  };
  // Each board outside a tunnel: post, board, two fields (+ plate).
  const caso casi[] = {{0, 0, 100, 1}, {0, 1, 100, 1}, {0, 2, 100, 2}, {0, 2, 43, 1}, {0, 2, 44, 2}, {0, 2, 38, 0}, {0, 3, 100, 0}};
  for (const auto& k : casi) {
    slot(100, 0, 63, k.p1, k.p2);
    disegna_da(k.d);
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 4 * k.tabelle) << k.p2 << " " << k.d;
  }
  // Plates: one band (a hexagon), two bands (two quadrilaterals).
  for (const int16_t p1 : {1, 2}) {
    slot(100, 0, 63, p1, 0);
    disegna_da(100);
    const auto p = chiamate(tipo_chiamata_gdi::poligoni);
    ASSERT_EQ(p.size(), 2u);  // stripes of the post, then the plate's bands
    EXPECT_EQ(p[0].figure.size(), 5u);
    EXPECT_EQ(p[1].figure.size(), p1 == 1 ? 1u : 2u);
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 5u);
  }
  // Marks: circles above 25.5 px per metre, pixels above 18, none below.
  slot(100, 0, 63, 0, 0);
  bool cerchi = false, punti = false, nulla = false;
  for (int32_t d = 45; d < 250; d += 3) {
    disegna_da(d);
    const size_t e = chiamate(tipo_chiamata_gdi::ellisse).size(), px = chiamate(tipo_chiamata_gdi::pixel).size();
    cerchi |= e == 6 && px == 0;
    punti |= px == 6 && e == 0;
    nulla |= e == 0 && px == 0;
    EXPECT_TRUE((e == 6 && px == 0) || (px == 6 && e == 0) || (e == 0 && px == 0)) << d;
  }
  EXPECT_TRUE(cerchi && punti && nulla);
  // In a tunnel: no post, no stripes.
  segmenti_linea[99].galleria = 1;
  disegna_da(100);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 3u);
  EXPECT_TRUE(chiamate(tipo_chiamata_gdi::poligoni).empty());
}

TEST_F(CartelliVari, CartelloCfs) {
  struct caso {
    int16_t tipo;
    righe testi;
  };
  const caso casi[] = {{0, {"C"}}, {1, {"C", "/"}}, {2, {"F"}}, {3, {"S"}}, {4, {}}};
  for (const auto& k : casi) {
    slot(100, 0, 60, k.tipo, 0);
    disegna_da(100);
    EXPECT_EQ(testi(), k.testi) << k.tipo;
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 3u);  // post, board, inner field
  }
  // The crossed-out C is bold and black.
  slot(100, 0, 60, 1, 0);
  disegna_da(100);
  EXPECT_TRUE(testo("C")->grassetto);
  EXPECT_EQ(testo("C")->penna, calcola_colore_distanza(colore_cartello_cfs_nero, 63, 0, 1));
  // Both sides, the right one gone within 48 m of the section start.
  slot(100, 0, 60, 2, 2);
  disegna_da(49);
  EXPECT_EQ(testi().size(), 2u);
  disegna_da(48);
  EXPECT_EQ(testi().size(), 1u);
  // In a tunnel kinds 0, 2 and 3 are the letter alone; kind 1 keeps its white board.
  segmenti_linea[99].galleria = 1;
  disegna_da(100);
  EXPECT_TRUE(chiamate(tipo_chiamata_gdi::rettangolo).empty());
  slot(100, 0, 60, 1, 0);
  disegna_da(100);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 2u);
}

TEST_F(CartelliVari, CartelloTip) {
  slot(100, 0, 62);
  disegna_da(50);
  const auto r = chiamate(tipo_chiamata_gdi::rettangolo);
  ASSERT_EQ(r.size(), 1u);
  const auto l = chiamate(tipo_chiamata_gdi::polilinee);
  ASSERT_EQ(l.size(), 1u);
  // One line per pixel row inside the board, all to the apex at the right edge.
  EXPECT_EQ(l[0].figure.size(), static_cast<size_t>(r[0].riquadro.Bottom - r[0].riquadro.Top - 2));
  for (const auto& f : l[0].figure) EXPECT_EQ(f[1].x, r[0].riquadro.Right - 1);
  // Far away the board is under 3 px high: no triangle.
  disegna_da(290);
  EXPECT_TRUE(chiamate(tipo_chiamata_gdi::polilinee).empty());
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 1u);
  disegna_da(6);
  EXPECT_TRUE(registro.empty());
}

}  // namespace prova_signals_cartelli_vari
