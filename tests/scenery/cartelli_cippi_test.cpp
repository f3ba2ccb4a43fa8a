// Kilometre posts, station name boards and orientation boards.
#include <cmath>

#include "scenery/track/cartelli_stazione.h"
#include "scenery/track/cippi.h"
#include "scenery/track/tabelle_orientamento.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "tests/scenery/ambiente_scenario.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"

namespace vardomix::prova_cartelli_cippi {
namespace {

using CartelliCippi = prova::Scenario;

TEST_F(CartelliCippi, CifreDelCippo) {
  const struct {
    int32_t progressiva;
    const char* cifre;
  } casi[] = {{12050, "21"}, {12950, "31"}, {950, "1"}, {9050, "9"}, {9950, "01"}, {99950, "001"}, {123456, "321"}};
  for (const auto& c : casi) EXPECT_EQ(cifre_cippo(c.progressiva), c.cifre) << c.progressiva;
}

TEST_F(CartelliCippi, CippoABinarioSempliceEDoppioEInGalleria) {
  progressiva_corrente = 12050;
  distanza_oggetto = 100;
  int32_t m = 1100, sinistra = 0, destra = 1;
  numero_binari = 1;
  disegna_cippo(m, destra);
  EXPECT_TRUE(chiamate.empty());
  disegna_cippo(m, sinistra);
  EXPECT_EQ(di("Rectangle").size(), 1u);
  EXPECT_EQ(di("PolyPolygon").size(), 1u);
  EXPECT_EQ(testi(), "2|1|");
  numero_binari = 2;
  chiamate.clear();
  disegna_cippo(m, destra);
  EXPECT_EQ(testi(), "2|1|");
  // In a tunnel (the section ending at the walk metre covered): a wall plate, no bands.
  segmenti_linea[21].galleria = 1;
  chiamate.clear();
  disegna_cippo(m, sinistra);
  EXPECT_EQ(di("PolyPolygon").size(), 0u);
  EXPECT_EQ(testi(), "2|1|");
  // Nothing while an overpass is being drawn.
  cavalcavia_in_disegno = 1;
  chiamate.clear();
  disegna_cippo(m, sinistra);
  EXPECT_TRUE(chiamate.empty());
  cavalcavia_in_disegno = 0;
}

TEST_F(CartelliCippi, CartelloNomeLargoUnMetroACarattere) {
  stazione(500, 1500, 1000, "Ca' di Lupo & C");
  metro_disegno = 1100;
  distanza_disegno = 100;
  distanza_oggetto = 100;
  disegna_cartello_nome_stazione();
  ASSERT_GE(di("Rectangle").size(), 3u);
  const chiamata_gdi cartello = di("Rectangle")[0];
  proietta_punto(1080, -13, 4.5, 1);
  const double w = proiezione_larghezza;
  EXPECT_NEAR(cartello.destra - cartello.sinistra, (15 + 0.6) * w, 1.0);
  EXPECT_NEAR(cartello.destra, proiezione_x + 0.3 * w, 0.51);
  // One cell a character, "&" among them.
  EXPECT_EQ(testi(), "C|a|'| |d|i| |L|u|p|o| |&| |C|");
}

TEST_F(CartelliCippi, CartelliNomeSpariscono) {
  tipo_stazione& s = stazione(500, 1500, 1000);
  const struct {
    int32_t distanza;
    bool destra;
    bool visto;
  } casi[] = {{31, false, true}, {30, false, false}, {39, true, true}, {38, true, false}};
  for (const auto& c : casi) {
    metro_disegno = 1000 + c.distanza;
    distanza_disegno = c.distanza;
    chiamate.clear();
    c.destra ? disegna_cartello_nome_stazione_dx() : disegna_cartello_nome_stazione();
    EXPECT_EQ(!chiamate.empty(), c.visto) << c.distanza << " " << c.destra;
  }
  // An empty name: no open-air board; the tunnel board is drawn without letters when allowed.
  s.nome.clear();
  distanza_disegno = 100;
  disegna_cartello_nome_stazione();
  EXPECT_TRUE(chiamate.empty());
  int32_t metro = 1020;
  disegna_cartello_nome_stazione_galleria(metro);
  EXPECT_TRUE(chiamate.empty());
  s.binari[5][1] = 3;
  disegna_cartello_nome_stazione_galleria(metro);
  EXPECT_EQ(di("Rectangle").size(), 3u);
  EXPECT_EQ(testi(), "");
  chiamate.clear();
  metro = 1009;
  disegna_cartello_nome_stazione_galleria(metro);
  EXPECT_TRUE(chiamate.empty());
}

TEST_F(CartelliCippi, UnCartelloDietroLOcchioNonSiDisegna) {
  stazione(500, 1500, 1000);
  // The line turns back on itself after 1,050 m: the board's metre lies behind the eye.
  for (size_t i = 1051; i < punti_linea.size(); ++i) punti_linea[i] = {900.0 - double(i - 1051), 0.0};
  metro_disegno = 1100;
  distanza_disegno = 100;
  disegna_cartello_nome_stazione();
  disegna_cartello_nome_stazione_dx();
  EXPECT_TRUE(chiamate.empty());
}

TEST_F(CartelliCippi, TabelleOrientamentoUnoECinque) {
  colore_stazione_tabella_orientamento_bianco = RGB(240, 240, 240);
  colore_stazione_tabella_orientamento_giallo = RGB(250, 210, 0);
  colore_stazione_tabella_orientamento_rosso = RGB(210, 30, 30);
  colore_stazione_tabella_orientamento_nero = RGB(15, 15, 15);
  stazione(500, 1500, 1000).opzione_2 = 1;
  prova::camera_a(1000);
  auto colore = [](int32_t c, int32_t metro) { return calcola_colore_distanza(c, metro - 1000.0, 0, 1.0); };
  // Board 1 (1,030 m) on the step at 1,050: a yellow "9", three white panels with numbers.
  metro_disegno = 1050;
  distanza_disegno = 50;
  disegna_tabelle_orientamento_stazione();
  auto r = di("Rectangle");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[1].pennello, colore(colore_stazione_tabella_orientamento_giallo, 1030));
  for (size_t j = 2; j <= 4; ++j) EXPECT_EQ(r[j].pennello, colore(colore_stazione_tabella_orientamento_bianco, 1030));
  EXPECT_EQ(testi(), "9|12|15|18|");
  // Board 5 (1,232 m) on the step at 1,250: blank white panels and a red "18" in white.
  chiamate.clear();
  metro_disegno = 1250;
  distanza_disegno = 250;
  disegna_tabelle_orientamento_stazione();
  r = di("Rectangle");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[4].pennello, colore(colore_stazione_tabella_orientamento_rosso, 1232));
  EXPECT_EQ(testi(), "18|");
  EXPECT_EQ(di("DrawTextA")[0].penna, colore(colore_stazione_tabella_orientamento_bianco, 1232));
  // Too near: board 2 (1,120 m) needs its step more than 34 m ahead.
  chiamate.clear();
  metro_disegno = 1150;
  distanza_disegno = 34;
  disegna_tabelle_orientamento_stazione();
  EXPECT_TRUE(chiamate.empty());
}

}  // namespace
}  // namespace vardomix::prova_cartelli_cippi
