// Signal heads (light, arrow, rappel) and the inset repeating the station's departure signal.
#include "scenery/track/teste_segnali.h"

#include "platform/orologio.h"
#include "scenery/signals/stato_signals.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/ambiente_scenario.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"

namespace vardomix::prova_teste_segnali {
namespace {

class TesteSegnali : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    colore_segnale_vela_parte_bianca = RGB(235, 235, 235);
    colore_segnale_vela_parte_nera = RGB(20, 20, 20);
    colore_segnale_luce_gialla = RGB(255, 200, 0);
    colore_segnale_luce_verde = RGB(0, 230, 90);
    colore_segnale_rappel_luce = RGB(255, 210, 60);
    colore_segnale_freccia_accesa = RGB(255, 255, 230);
    colore_segnale_freccia_spenta = RGB(60, 60, 60);
    distanza_segnale = 6;
  }
  static RECT riquadro(const chiamata_gdi& c) { return {c.sinistra, c.sopra, c.destra, c.sotto}; }
};

void atteso(const RECT& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.Left, l);
  EXPECT_EQ(r.Top, t);
  EXPECT_EQ(r.Right, rr);
  EXPECT_EQ(r.Bottom, b);
}

TEST_F(TesteSegnali, LuceDelRiquadroRaggio15Bordo2Lampada9) {
  disegna_disco(100, 100, 29, 3, 0, 0);
  const auto e = di("Ellipse");
  ASSERT_EQ(e.size(), 3u);
  // r = 15 with the plate narrowed by 0.32 px a side: the rim, the face 2 px inside, the lamp 9.
  atteso(riquadro(e[0]), 85, 85, 115, 115);
  atteso(riquadro(e[1]), 87, 87, 113, 113);
  atteso(riquadro(e[2]), 94, 94, 106, 106);
  const int32_t bordo = calcola_colore_distanza(colore_segnale_vela_parte_bianca, 6, 0, 1.0);
  EXPECT_EQ(e[0].pennello, bordo);
  EXPECT_EQ(e[2].pennello, colore_segnale_luce_gialla);
  EXPECT_EQ(colore_da_pixel(tela.riga(100)[100]), colore_segnale_luce_gialla);
  EXPECT_EQ(colore_da_pixel(tela.riga(86)[100]), bordo);
}

TEST_F(TesteSegnali, LuciPerDimensioneGalleriaEVela) {
  // Aspect 0: nothing at all.
  disegna_disco(100, 100, 29, 0, 0, 0);
  EXPECT_TRUE(chiamate.empty());
  // Small plates are one outlined shape; below r = 3 only the lamp.
  disegna_disco(100, 100, 10, 1, 0, 0);  // r = 5
  EXPECT_EQ(di("Ellipse").size(), 2u);
  chiamate.clear();
  disegna_disco(100, 100, 4, 1, 0, 0);  // r = 2
  ASSERT_EQ(di("Ellipse").size(), 1u);
  // A dark lamp takes the face colour.
  EXPECT_EQ(di("Ellipse")[0].pennello, calcola_colore_distanza(colore_segnale_vela_parte_nera, 6, 0, 1.0));
  // In a tunnel: the face only, never the sail; outside a sail is a rectangle kept off the edge.
  chiamate.clear();
  disegna_disco(100, 100, 29, 4, 1, 1);
  EXPECT_EQ(di("Rectangle").size(), 0u);
  ASSERT_EQ(di("Ellipse").size(), 2u);
  atteso(riquadro(di("Ellipse")[0]), 87, 87, 113, 113);
  chiamate.clear();
  disegna_disco(1, 100, 29, 4, 0, 1);
  ASSERT_EQ(di("Rectangle").size(), 2u);
  EXPECT_EQ(di("Rectangle")[0].sinistra, 2);
}

TEST_F(TesteSegnali, IlLampeggioSegueLOrologioDelComputer) {
  // Int(T·10) mod 16 = 9 lights aspects 5 and 6 and darkens 7; 8 does the opposite.
  const int32_t spenta = calcola_colore_distanza(colore_segnale_vela_parte_nera, 6, 0, 1.0);
  const struct {
    double ora;
    int32_t aspetto;
    int32_t lampada;
  } casi[] = {{36000.9, 5, colore_segnale_luce_gialla}, {36000.8, 5, spenta},
              {36000.9, 6, colore_segnale_luce_verde},  {36000.85, 6, spenta},
              {36000.9, 7, spenta},                    {36000.8, 7, colore_segnale_luce_verde},
              {36001.6, 5, spenta}, {36001.5, 5, colore_segnale_luce_gialla}};
  for (const auto& c : casi) {
    orologio_prova_imposta(0, c.ora);
    chiamate.clear();
    disegna_disco(100, 100, 29, c.aspetto, 0, 0);
    EXPECT_EQ(di("Ellipse").back().pennello, c.lampada) << c.ora << " " << c.aspetto;
  }
}

TEST_F(TesteSegnali, FrecciaERappel) {
  // Half size 2 or more: the arrow; below, the plate only.
  disegna_freccia(100, 100, 29, 1);
  ASSERT_EQ(di("Polygon").size(), 1u);
  EXPECT_EQ(di("Polygon")[0].pennello, colore_segnale_freccia_accesa);
  chiamate.clear();
  disegna_freccia(100, 100, 3, 1);
  EXPECT_EQ(di("Polygon").size(), 0u);
  EXPECT_EQ(di("Rectangle").size(), 1u);
  // Rappel: bars by code, none for other codes or below rx 1.5.
  const struct {
    double rx;
    int32_t codice;
    size_t rettangoli;
  } casi[] = {{29, 0, 1}, {29, 1, 2}, {29, 2, 3}, {29, 3, 1}, {1.4, 2, 1}};
  for (const auto& c : casi) {
    chiamate.clear();
    disegna_rappel(100, 100, c.rx, c.codice, 0);
    EXPECT_EQ(di("Rectangle").size(), c.rettangoli) << c.rx << " " << c.codice;
  }
}

// The inset: station 1 ends at 1,000 m, its reference at 700 m; departure signal 2 (the train's
// first track) shows yellow.
class Riquadro : public TesteSegnali {
 protected:
  void SetUp() override {
    TesteSegnali::SetUp();
    stazione(300, 1000, 700);
    aspetti_segnali_partenza.fill(0);
    luce_partenza(2, 1) = 3;
    posizione_ridisegna_segnale = {14, 205};
    scostamento_vista = 0;
  }
  bool mostrato() const {
    for (const auto& c : di("Rectangle"))
      if (c.sinistra == 14 && c.sopra == 205 && c.destra == 60 && c.sotto == 366) return true;
    return false;
  }
};

TEST_F(Riquadro, QuandoSiVede) {
  const struct {
    bool menu;
    double velocita, posizione;
    int posa, testa, senza_segnale;
    bool visto;
  } casi[] = {
      {false, 0.0, 940, 0, 0, 0, true},    // standing 60 m before the end
      {false, 0.2, 930, 0, 0, 0, true},    // 70 m
      {false, 0.0, 929, 0, 0, 0, false},   // 71 m
      {false, 0.3, 940, 0, 0, 0, false},   // moving
      {false, 0.0, 951, 0, 0, 0, false},   // 49 m
      {true, 5.0, 800, 0, 0, 0, true},     // menu: at speed inside the station
      {true, -7.9, 800, 0, 0, 0, true},
      {true, 8.0, 800, 0, 0, 0, false},    // too fast
      {true, 5.0, 671, 0, 0, 0, true},     // reference 29 m ahead
      {true, 5.0, 670, 0, 0, 0, false},    // reference 30 m ahead
      {true, 5.0, 400, 1, 0, 0, true},     // boards from the end: anywhere
      {true, 5.0, 800, 0, 1, 0, false},    // terminus
      {true, 5.0, 800, 0, 0, 1, false},    // no departure signal
  };
  for (const auto& c : casi) {
    tipo_stazione& s = scenario.stazioni[1];
    s.caratteristica_1 = uint8_t(c.posa);
    s.caratteristica_2 = uint8_t(c.testa);
    s.caratteristica_3 = uint8_t(c.senza_segnale);
    Form1.disegna_segnale_.Checked(c.menu);
    velocita_treno = c.velocita;
    posizione_treno = c.posizione;
    proiezione_x = 1.5;
    proiezione_y = -2.5;
    proiezione_larghezza = 3.25;
    chiamate.clear();
    ripeti_segnale_stazione();
    EXPECT_EQ(mostrato(), c.visto) << c.menu << " " << c.velocita << " " << c.posizione;
    EXPECT_EQ(proiezione_x, 1.5);
    EXPECT_EQ(proiezione_y, -2.5);
    EXPECT_EQ(proiezione_larghezza, 3.25);
  }
}

TEST_F(Riquadro, MostraIlSegnaleDelBinarioDelTreno) {
  Form1.disegna_segnale_.Checked(true);
  velocita_treno = 0;
  posizione_treno = 900;
  ripeti_segnale_stazione();
  // Signal 2: one yellow lamp with its head centred 24 px in, 50 px down.
  auto e = di("Ellipse");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ((e[2].sinistra + e[2].destra) / 2, 14 + 24);
  EXPECT_EQ((e[2].sopra + e[2].sotto) / 2, 205 + 50);
  EXPECT_EQ(e[2].pennello, colore_segnale_luce_gialla);
  // On the second track signal 1 with its arrow, dark while the signal shows red.
  scenario.stazioni[1].binario_laterale = 1;
  freccia_segnale_partenza_1 = 1;
  luce_partenza(1, 1) = 2;
  chiamate.clear();
  ripeti_segnale_stazione();
  ASSERT_EQ(di("Polygon").size(), 1u);
  EXPECT_EQ(di("Polygon")[0].pennello, calcola_colore_distanza(colore_segnale_freccia_spenta, 6, 0, 1.0));
  freccia_segnale_partenza_1 = 0;
}

}  // namespace
}  // namespace vardomix::prova_teste_segnali
