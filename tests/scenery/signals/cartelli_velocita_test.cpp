// Speed-indicator and slow-down boards as the object dispatcher draws them.
#include <string>
#include <vector>

#include "scenario/stato_scenario.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/signals/ambiente_segnali.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/oggetti_linea.h"
#include "view/stato_view.h"

namespace prova_signals_cartelli_velocita {

using namespace vardomix;

namespace {

class CartelliVelocita : public prova::AmbienteSegnali {
 protected:
  // Draws section 100 (metre 5000) from d metres away.
  void disegna_da(int32_t d) {
    registro.clear();
    prova::camera_a(5000 - d);
    distanza_oggetto = d;
    distanza_disegno = d;
    disegna_oggetto(100);
  }
  size_t quante(tipo_chiamata_gdi t) const { return chiamate(t).size(); }
};

}  // namespace

TEST_F(CartelliVelocita, VelocitaDeiDueLati) {
  // The hundreds are the left board in units of 5 km/h, the rest the right board.
  struct caso {
    int16_t p1;
    std::vector<std::string> testi;
  };
  const caso casi[] = {
      {2418, {"120", "90"}},  // three digits left, two right
      {100, {}},              // no left board, and nothing on the right
      {101, {"5", "5"}},      // both boards at 5 km/h
      {18, {"90"}},           // only the right board
  };
  for (const auto& k : casi) {
    slot(100, 0, 6, k.p1);
    disegna_da(150);
    EXPECT_EQ(testi(), k.testi) << k.p1;
  }
}

TEST_F(CartelliVelocita, PannelliStrisceEVelocitaMinori) {
  // Left board: 120 km/h, no second speed, 80 km/h third, two bands at the foot: three panels,
  // 80 right under 120 in the smaller size, the bands in the lowest panel.
  slot(100, 0, 6, 2400, 0, 1600, 20);
  disegna_da(100);
  const auto* v1 = testo("120");
  const auto* v3 = testo("80");
  ASSERT_NE(v1, nullptr);
  ASSERT_NE(v3, nullptr);
  EXPECT_LE(v1->riquadro.Bottom, v3->riquadro.Top);
  EXPECT_LT(v1->riquadro.Top, v3->riquadro.Top);
  EXPECT_GT(v1->dimensione_carattere, v3->dimensione_carattere);
  const auto poligoni = chiamate(tipo_chiamata_gdi::poligoni);
  ASSERT_EQ(poligoni.size(), 3u);  // panels, gaps, bands
  EXPECT_EQ(poligoni[0].figure.size(), 3u);
  EXPECT_EQ(poligoni[1].figure.size(), 2u);
  ASSERT_EQ(poligoni[2].figure.size(), 2u);
  int32_t fondo_pannelli = 0;
  for (const auto& p : poligoni[0].figure[0]) fondo_pannelli = std::max(fondo_pannelli, p.y);
  for (const auto& p : poligoni[2].figure[0]) {
    EXPECT_GE(p.y, v3->riquadro.Bottom);
    EXPECT_LE(p.y, fondo_pannelli);
  }
  EXPECT_EQ(quante(tipo_chiamata_gdi::rettangolo), 2u);  // the two posts

  // Covered: no posts, no gaps, the column half a metre nearer the track.
  slot(100, 0, 6, 2400, 0, 1600, 20);
  disegna_da(100);
  const int32_t x_aperto = chiamate(tipo_chiamata_gdi::poligoni)[0].figure[0][0].x;
  segmenti_linea[99].galleria = 1;
  disegna_da(100);
  EXPECT_EQ(quante(tipo_chiamata_gdi::rettangolo), 0u);
  EXPECT_EQ(chiamate(tipo_chiamata_gdi::poligoni).size(), 2u);
  EXPECT_GT(chiamate(tipo_chiamata_gdi::poligoni)[0].figure[0][0].x, x_aperto);
}

TEST_F(CartelliVelocita, FinestreDeiRallentamenti) {
  // Lamps count the boards of the end (1 each), start (2) and warning (2) boards.
  struct caso {
    uint8_t codice;
    int16_t p2;
    int32_t d;
    size_t lampade;
  };
  const caso casi[] = {
      {2, 1, 52, 1}, {2, 1, 57, 2}, {2, 0, 200, 1}, {2, 1, 300, 0}, {3, 1, 55, 2},  {3, 1, 60, 4},
      {3, 0, 60, 2}, {4, 1, 48, 2}, {4, 1, 52, 4},  {4, 1, 269, 4}, {4, 1, 270, 0},
  };
  for (const auto& k : casi) {
    slot(100, 0, k.codice, 30, k.p2);
    disegna_da(k.d);
    EXPECT_EQ(quante(tipo_chiamata_gdi::ellisse), k.lampade) << int(k.codice) << " " << k.p2 << " " << k.d;
  }
}

TEST_F(CartelliVelocita, AvvisoMostraLaVelocitaComeScritta) {
  slot(100, 0, 4, 30, 60);
  disegna_da(100);
  EXPECT_EQ(testi(), (std::vector<std::string>{"30", "60"}));
  // Black figures whatever the colours file says.
  EXPECT_EQ(testo("30")->penna, calcola_colore_distanza(0, 50, 0, 1));
  // The inner hexagon only once a metre is wider than 5 pixels.
  const size_t vicino = quante(tipo_chiamata_gdi::poligoni);
  disegna_da(260);
  const size_t lontano = quante(tipo_chiamata_gdi::poligoni);
  EXPECT_EQ(vicino, 4u);
  EXPECT_EQ(lontano, 2u);
}

TEST_F(CartelliVelocita, StrisceDelleTavole) {
  struct caso {
    int16_t schema;
    int32_t strisce;
  };
  const caso casi[] = {{1, 1}, {3, 3}, {4, 4}, {2, 2}, {0, 2}, {5, 2}};
  for (const auto& k : casi) {
    slot(100, 0, 5, k.schema, 0);
    for (const int32_t d : {60, 280}) {
      appoggio_intero_2 = -1;
      disegna_da(d);
      const bool visibili = proiezione_altezza > 8;
      EXPECT_EQ(d == 60, visibili);
      const auto poligoni = chiamate(tipo_chiamata_gdi::poligoni);
      ASSERT_EQ(poligoni.size(), visibili ? 1u : 0u) << k.schema << " " << d;
      if (visibili) {
        EXPECT_EQ(poligoni[0].figure.size(), static_cast<size_t>(k.strisce)) << k.schema;
      }
      EXPECT_EQ(quante(tipo_chiamata_gdi::rettangolo), 2u);  // post and board
    }
  }
  // An odd parameter byte hides the object altogether.
  slot(100, 0, 5, 3, 1, 0, 0, 1);
  disegna_da(60);
  EXPECT_TRUE(registro.empty());
}

TEST_F(CartelliVelocita, SpostamentoAlCippoChilometrico) {
  // End and start boards at a pole position of chainage …050 (rising) or …950 (falling) step
  // aside from the kilometre post, each kind and side its own way.
  struct caso {
    void (*disegna)(int32_t, int32_t);
    int32_t lato;
    int verso;  // sign of the frame's move
  };
  const caso casi[] = {{disegna_rallentamento_fine, 0, +1},
                       {disegna_rallentamento_fine, 1, -1},
                       {disegna_rallentamento_inizio, 0, -1},
                       {disegna_rallentamento_inizio, 1, +1}};
  prova::camera_a(4900);
  distanza_oggetto = 100;
  auto sinistra_cornice = [&](const caso& k, int32_t metro) {
    metro_disegno = metro;
    registro.clear();
    k.disegna(100, k.lato);
    return chiamate(tipo_chiamata_gdi::rettangolo)[1].riquadro.Left;  // post, then frame
  };
  for (const bool decrescente : {false, true}) {
    scenario.progressive = {};
    scenario.progressive[0] = {0, decrescente ? 100000 : 0, decrescente ? 1 : 0};
    for (const auto& k : casi) {
      // Metre 5,050: chainage 5,050 rising, 94,950 falling.
      const int32_t lontano = sinistra_cornice(k, 5000), vicino = sinistra_cornice(k, 5050);
      EXPECT_EQ((vicino > lontano) - (vicino < lontano), k.verso) << k.lato << " " << decrescente;
    }
  }
  // No shift where the chainage does not end in 050 rising.
  scenario.progressive = {};
  scenario.progressive[0] = {0, 100, 0};  // 5,150 at metre 5,050
  for (const auto& k : casi) EXPECT_EQ(sinistra_cornice(k, 5050), sinistra_cornice(k, 5000));
  scenario.progressive = {};
}

}  // namespace prova_signals_cartelli_velocita
