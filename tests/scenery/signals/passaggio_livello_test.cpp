// The level crossing with its queued road, its lights, crosses or barriers, and its boards.
#include <string>
#include <vector>

#include "platform/numeri.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/pl_m_t_r.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/oggetti_linea.h"
#include "view/stato_view.h"

namespace prova_signals_passaggio_livello {

using namespace vardomix;

namespace {

class PassaggioLivello : public prova::AmbienteSegnali {
 protected:
  void SetUp() override {
    AmbienteSegnali::SetUp();
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    numero_binari = 2;
  }
  void TearDown() override {
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    AmbienteSegnali::TearDown();
  }
  void disegna_da(int32_t d, int32_t sezione = 100) {
    registro.clear();
    prova::camera_a(50 * sezione - d);
    distanza_oggetto = d;
    distanza_disegno = d;
    disegna_oggetto(sezione);
  }
  // PolyPolygon fills whose brush is one of the crossing's colours (taken at distance 2 ranges).
  size_t riempimenti(int32_t chiave, double d) const {
    const int32_t c = calcola_colore_distanza(chiave, d, 0, 2);
    size_t n = 0;
    for (const auto& k : chiamate(tipo_chiamata_gdi::poligoni))
      if (k.pennello == c) ++n;
    return n;
  }
};

}  // namespace

TEST_F(PassaggioLivello, Disposizioni) {
  // Road 8 m wide: the colours are taken at the road's centre line, 16 m before the section end.
  struct caso {
    int16_t p1;
    size_t croci, sbarre;
    int32_t isole;
  };
  const caso casi[] = {
      {80, 0, 4, 0},   // full barriers: machines, booms, boxes with rests, second booms
      {81, 0, 2, 1},   // half barriers: machines and two booms, islands queued
      {82, 1, 0, 0},   // St Andrew's crosses, no machines
      {85, 0, 4, 0},   // a digit without meaning: full barriers
      {-81, 0, 4, 0},  // a negative word: full barriers
  };
  for (const auto& k : casi) {
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    slot(100, 0, 57, k.p1);
    disegna_da(100);
    const double d = 100 - 12 - Int(k.p1 / 10.0) / 2.0;
    EXPECT_EQ(riempimenti(colore_pl_croce_s_andrea, d), k.croci) << k.p1;
    EXPECT_EQ(riempimenti(colore_pl_sbarre, d), k.sbarre) << k.p1;
    EXPECT_EQ(chiamate(tipo_chiamata_gdi::ellisse).size(), 2u) << k.p1;  // the two lamps
    EXPECT_EQ(numero_poligoni_pl, 1) << k.p1;
    EXPECT_EQ(numero_quadrilateri_pl, k.isole) << k.p1;
  }
}

TEST_F(PassaggioLivello, IsoleSoloTra30E150Metri) {
  for (const int32_t d : {30, 31, 149, 150}) {
    numero_poligoni_pl = numero_quadrilateri_pl = 0;
    slot(100, 0, 57, 81);
    disegna_da(d);
    EXPECT_EQ(numero_quadrilateri_pl, d > 30 && d < 150 ? 1 : 0) << d;
  }
}

TEST_F(PassaggioLivello, CodeLimitate) {
  // Two crossings in each of twelve sections fill the queues (six island pairs within 150 m):
  // what does not fit is dropped, the rest is drawn by the next track bed, which empties them.
  for (int32_t s = 100; s < 112; ++s) {
    slot(s, 0, 57, 61);
    slot(s, 1, 57, 61);
  }
  prova::camera_a(4960);
  for (int32_t s = 111; s >= 100; --s) {
    distanza_disegno = 50 * s - 4960;
    distanza_oggetto = distanza_disegno;
    disegna_oggetto(s);
  }
  EXPECT_EQ(numero_poligoni_pl, capienza_poligoni_pl);
  EXPECT_EQ(numero_quadrilateri_pl, capienza_quadrilateri_pl);
  registro.clear();
  disegna_pl_mtr();
  EXPECT_EQ(numero_poligoni_pl, 0);
  EXPECT_EQ(numero_quadrilateri_pl, 0);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::poligoni).size(),
            static_cast<size_t>(capienza_poligoni_pl + capienza_quadrilateri_pl));
}

TEST_F(PassaggioLivello, BinarioUnico) {
  // On single track the right-hand lamp moves towards the line.
  slot(100, 0, 57, 82);
  disegna_da(100);
  const int32_t doppio = chiamate(tipo_chiamata_gdi::ellisse)[1].riquadro.Left;
  numero_binari = 1;
  disegna_da(100);
  EXPECT_LT(chiamate(tipo_chiamata_gdi::ellisse)[1].riquadro.Left, doppio);
  // The left lamp stays.
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::ellisse).size(), 2u);
}

TEST_F(PassaggioLivello, CartelloGiallo) {
  struct caso {
    int16_t p1, p2;
    int32_t d;
    size_t cartelli;
  };
  const caso casi[] = {{1, 1, 100, 2}, {1, 1, 15, 2}, {1, 1, 14, 1}, {0, 0, 100, 0},
                       {2, 1, 100, 1}, {1, 0, 100, 1}, {1, 1, 10, 0}};
  for (const auto& k : casi) {
    slot(100, 0, 58, k.p1, k.p2);
    disegna_da(k.d);
    EXPECT_EQ(testi().size(), k.cartelli) << k.p1 << " " << k.p2 << " " << k.d;
  }
  // In a tunnel: no post, the outline is the background.
  slot(100, 0, 58, 1, 0);
  disegna_da(100);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 2u);
  segmenti_linea[100].galleria = 1;
  disegna_da(100);
  const auto r = chiamate(tipo_chiamata_gdi::rettangolo);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].penna, r[0].pennello);
}

TEST_F(PassaggioLivello, CartelloProgressiva) {
  EXPECT_EQ(testo_progressiva_pl(12, 45), " 12+045");
  EXPECT_EQ(testo_progressiva_pl(4, 7), " 4+007");
  EXPECT_EQ(testo_progressiva_pl(4, 1234), " 4+1234");
  EXPECT_EQ(testo_progressiva_pl(4, -7), " 4+-007");
  // Left board always, right with the parameter byte 1; posts kept in a tunnel.
  slot(100, 0, 59, 4, 430, 0, 0, 1);
  segmenti_linea[100].galleria = 1;
  disegna_da(100);
  EXPECT_EQ(testi(), (std::vector<std::string>{"PL Km", " 4+430", "PL Km", " 4+430"}));
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::rettangolo).size(), 4u);
  slot(100, 0, 59, 4, 430);
  disegna_da(100);
  EXPECT_EQ(testi().size(), 2u);
}

}  // namespace prova_signals_passaggio_livello
