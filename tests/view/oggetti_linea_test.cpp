#include "view/oggetti_linea.h"

#include <gtest/gtest.h>

#include "scenery/track/paloni_oggetti.h"
#include "tests/view/ambiente_vista.h"

namespace prova_oggetti_linea {

using namespace vardomix;

namespace {

class Oggetti : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(8000);
    tela.ridimensiona(600, 378);
    tela_scena = &tela;
    altezza_scena = 378;
    scostamento_vista = 0;
    tabella_paloni = tipo_tabella_paloni{};
    tipo_suono_ponte_rilevato = 0;
    aggancio_previsto = 0;
    inizi_cavalcavia.fill(0);
    fini_cavalcavia.fill(0);
    attraversamenti_posizione.fill(0);
    oggetto_nebbia_trovato = 0;
    intensita_nebbia = 0;
    nebbia_residua = 0;
    distanza_disegno = 0;
    fuori_vista_ampio = 0;
  }
  static tipo_oggetto& slot(int32_t s, int32_t i, uint8_t codice, int16_t p1 = 0, int16_t p2 = 0,
                            int16_t p3 = 0, int16_t p4 = 0, uint8_t p5 = 0) {
    tipo_oggetto& o = segmenti_linea[static_cast<size_t>(s)].oggetti[static_cast<size_t>(i)];
    o = {codice, {0, p1, p2, p3, p4}, p5};
    return o;
  }
  // The dispatcher for section s with the train d metres before its start.
  static void a_distanza(int32_t s, double d) {
    prova::camera_a(50.0 * s - d);
    disegna_oggetto(s);
  }
  Superficie tela;
};

}  // namespace

TEST_F(Oggetti, FinestreDiDistanza) {
  // Each row: the object, the distance at which it is handled, and just outside its window.
  slot(40, 0, 88);  // overpass: d < 800
  a_distanza(40, 799);
  EXPECT_NE(cavalcavia_fine, 0);
  a_distanza(40, 800);
  EXPECT_EQ(cavalcavia_fine, 0);  // reset at every entry, not set again

  // Coupling target: 6 ≤ d < 600. Near its lower limit the coupling is announced; near the
  // upper one its light walls are drawn, and beyond it nothing.
  slot(40, 0, 75, 0, 199, 199, 199, 10);
  for (const double d : {5.9, 6.0}) {
    aggancio_previsto = 0;
    a_distanza(40, d);
    EXPECT_EQ(aggancio_previsto, d >= 6 ? 1 : 0) << d;
  }
  for (const double d : {599.0, 600.0}) {
    tela.riempi(RGB(0, 0, 0));
    a_distanza(40, d);
    int disegnati = 0;
    for (int y = 0; y < tela.altezza(); ++y)
      for (int x = 0; x < tela.larghezza(); ++x)
        disegnati += tela.riga(y)[x] != pixel_da_colore(RGB(0, 0, 0));
    EXPECT_EQ(disegnati > 0, d < 600) << d;
  }

  slot(40, 0, 86, 0, 1);  // large bridge: deck recorded always, drawn for 46 < d < 700
  a_distanza(40, 46);
  EXPECT_EQ(tipo_suono_ponte_rilevato, 0);
  a_distanza(40, 47);
  EXPECT_EQ(tipo_suono_ponte_rilevato, 2);  // the train is on the bridge

  slot(40, 0, 80, 100);  // fog bank: d > 23
  a_distanza(40, 23);
  EXPECT_EQ(oggetto_nebbia_trovato, 0);
  a_distanza(40, 23.5);
  EXPECT_EQ(oggetto_nebbia_trovato, 1);
}

TEST_F(Oggetti, RegistrazioniSempreAnchePiuLontane) {
  slot(60, 0, 86, 120, 0, 0, 0, 1);   // a bridge deck 900 m ahead
  slot(60, 1, 87, 30, 0, 1, 0, 150);  // a river
  slot(60, 2, 130, 2);                // pole type 2 from the section start
  a_distanza(60, 900);
  EXPECT_EQ(ponti_inizio[0], 60 * 50 - 90);
  EXPECT_EQ(ponti_fine[0], 60 * 50 - 90 + 120);
  EXPECT_EQ(attraversamenti_posizione[0], 60 * 50 - 100 + 150);
  EXPECT_EQ(attraversamenti_tipo[0], 1);
  bool palo = false;
  for (size_t i = 0; i < tabella_paloni.posizioni.size(); ++i)
    palo |= tabella_paloni.posizioni[i] == 3000 && tabella_paloni.tipi[i] == 2;
  EXPECT_TRUE(palo);
  // Met again: one entry each.
  a_distanza(60, 800);
  EXPECT_EQ(ponti_inizio[1], 0);
  EXPECT_EQ(attraversamenti_posizione[1], 0);
}

TEST_F(Oggetti, ContoBinariDalPiuVicinoInVistaEInOrdineDiSlot) {
  slot(30, 0, 120, 1, 2);
  slot(22, 4, 120, 2, 3);
  slot(22, 9, 120, 1, 4);  // later slot of the same section
  slot(26, 0, 120, 2, 5);
  prova::camera_a(600);
  disegna_paloni_oggetti();
  // The sections are handed over from the farthest to the nearest, the slots in order.
  EXPECT_EQ(binari_prima_dopo[0], 1);
  EXPECT_EQ(binari_prima_dopo[1], 2);
  EXPECT_EQ(posizione_cambio_binari, 22 * 50);
  EXPECT_EQ(lunghezza_cambio_binari, 4);
  binari_numero(7, 2, 1);
  EXPECT_EQ(binari_prima_dopo[0], 2);
  EXPECT_EQ(binari_prima_dopo[1], 1);
}

TEST_F(Oggetti, SezioniESlotFuoriDallaTabellaNonFannoNulla) {
  slot(10, 0, 14, 30000);  // an indicator board naming a string beyond the 300
  slot(10, 1, 14, -5);
  a_distanza(10, 100);
  posizione_oggetto_nebbia = 500;
  disegna_oggetto(-3);
  disegna_oggetto(100000);
  EXPECT_EQ(posizione_oggetto_nebbia, 0);  // no fog bank met since the frame's reset
}

}  // namespace prova_oggetti_linea
