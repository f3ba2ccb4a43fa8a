#include "scenery/track/montagne.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scenery/track/gallerie.h"
#include "tests/scenery/track/ambiente_gallerie.h"
#include "platform/numeri.h"
#include "view/proiezione.h"

namespace prova_track_montagne {

using namespace vardomix;

namespace {

class Montagne : public prova::AmbienteGallerie {
protected:
  // Screen pixel of a point given in the frame of the mountain whose origin is metre o on
  // the straight line (x to the right, y forward, z up).
  POINTAPI schermo(int32_t o, double x, double y, double z) {
    double xx = 0, yy = 0;
    trasforma_coordinate(xx, yy, o + y, -x, z);
    return {CLng((centro_orizzontale + xx) * scala_orizzontale), CLng((centro_verticale + yy) * scala_verticale)};
  }
  // The mountain of a tunnel at metre s with the given byte, seen from d + 15 m before s.
  void montagna(int32_t s, uint8_t byte, double d) {
    tela.riempi(prova::sfondo);
    for (auto& t : segmenti_linea) t.galleria = 0;
    gallerie({{s, s + 500}}, byte);
    prova::camera_a(s - 15 - d);
    montagna_vicina();
    disegna_montagna(s);
  }
  // Centroid of a face of the shape (template vertices) in the mountain's frame.
  static tipo_punto_montagna centro(const tipo_forma_montagna& f, std::initializer_list<int> v) {
    tipo_punto_montagna c{};
    for (int i : v) c.x += f[static_cast<size_t>(i)].x / v.size(), c.y += f[static_cast<size_t>(i)].y / v.size(),
                    c.z += f[static_cast<size_t>(i)].z / v.size();
    return c;
  }
};

TEST_F(Montagne, LaMontagnaVicinaOltreLIndice200) {
  prova::linea_retta(40000);
  numero_montagne = 250;
  for (int k = 1; k <= 250; ++k) {
    inizi_montagne[static_cast<size_t>(k)] = 100 * k;
    fini_montagne[static_cast<size_t>(k)] = 100 * k + 50;
  }
  prova::camera_a(23010);
  montagna_vicina();
  EXPECT_EQ(indice_montagna_vicina, 230);
  prova::camera_a(25060);  // beyond every tunnel end
  montagna_vicina();
  EXPECT_EQ(indice_montagna_vicina, 0);
  disegna_montagne_lontane();
  EXPECT_TRUE(intatta());
}

TEST_F(Montagne, IlByteDellaGalleriaSceglieLaMontagna) {
  const int32_t s = 2000;
  const double d = 800;
  const int32_t o = s - 15;
  const struct {
    uint8_t byte;
    bool montagna, fianco_destro, fianco_sinistro;
    double z9, z10;
  } casi[] = {
      {1, true, true, true, 60, 50},
      {6, true, false, true, 1, 49},      // i = 0, a = 1: no right-hand summit
      {10, true, true, false, 46, 1},     // i = 1, a = 0: no left-hand summit
      {29, true, true, true, 155.52, 155.52},
      {5, false, false, false, 0, 0},
      {30, false, false, false, 0, 0},
      {255, false, false, false, 0, 0},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(int(c.byte));
    vertici_montagna.fill({});
    montagna(s, c.byte, d);
    EXPECT_EQ(!intatta(), c.montagna);
    if (!c.montagna) continue;
    EXPECT_NEAR(vertici_montagna[9].z, c.z9, 1e-9);
    EXPECT_NEAR(vertici_montagna[10].z, c.z10, 1e-9);
    // A point of the right flank and one of the left flank, away from the portal face.
    const tipo_forma_montagna& f = c.byte == 1 ? montagna_forma_1
                                              : montagne_forme_variabili[(c.byte - 5) / 5][(c.byte - 5) % 5];
    const tipo_punto_montagna destro = centro(f, {8, 5, 14, 16});
    const tipo_punto_montagna sinistro = centro(f, {4, 1, 10, 12});
    const POINTAPI pd = schermo(o, destro.x, destro.y, destro.z);
    const POINTAPI ps = schermo(o, sinistro.x, sinistro.y, sinistro.z);
    EXPECT_EQ(pixel(pd.x, pd.y) != prova::sfondo, c.fianco_destro) << pd.x << "," << pd.y;
    EXPECT_EQ(pixel(ps.x, ps.y) != prova::sfondo, c.fianco_sinistro) << ps.x << "," << ps.y;
  }
  // Templates 2 and 4 stand on the track with their own portal faces.
  for (uint8_t b : {2, 4}) {
    montagna(s, b, d);
    EXPECT_FALSE(intatta()) << int(b);
    EXPECT_NEAR(vertici_montagna[5].z, b == 2 ? 45 : 20, 1e-9);
  }
}

TEST_F(Montagne, IlPortaleSecondoLaDistanza) {
  const int32_t s = 3000;
  const POINTAPI segno{-77, -77};
  auto con_segni = [&] { punti_galleria.fill(segno); };
  // Beyond 900 m the portal face is plain: no ring.
  con_segni();
  montagna(s, 2, 950);
  EXPECT_FALSE(intatta());
  EXPECT_EQ(punti_galleria[0].x, segno.x);
  // Nearer, the ring and its joints.
  con_segni();
  montagna(s, 2, 800);
  EXPECT_NE(punti_galleria[0].x, segno.x);
  // At the mouth nothing at all.
  con_segni();
  montagna(s, 2, 4);
  EXPECT_TRUE(intatta());
  EXPECT_EQ(punti_galleria[0].x, segno.x);
  // Within 10 m only the wall left of the ring: the right of the view stays open.
  montagna(s, 2, 8);
  EXPECT_EQ(punti_galleria[6].x, -2);
  EXPECT_EQ(punti_galleria[6].y, -2);
  EXPECT_EQ(punti_galleria[7].y, 382);
  EXPECT_NE(pixel(2, 100), prova::sfondo);
  EXPECT_EQ(pixel(597, 20), prova::sfondo);
}

TEST_F(Montagne, LOggetto90ColoraSoloLaSuaGalleria) {
  gallerie({{2000, 2500}, {4000, 4500}}, 2);
  tipo_oggetto& o = segmenti_linea[40].oggetti[3];
  o.codice = 90;
  o.valore = 2;  // the portal ring
  o.parametri = {0, 200 + 256, 10, 20, 0};
  prova::camera_a(1700);
  int32_t s = 2000;
  disegna_montagna(s);
  EXPECT_EQ(colore_portale_galleria.rosso, 200);
  EXPECT_EQ(colore_portale_galleria.verde, 10);
  EXPECT_EQ(colore_portale_galleria.blu, 20);
  EXPECT_EQ(colore_montagna.rosso, 128);
  EXPECT_EQ(colore_portale_galleria_bordo.rosso, 51);
  // The ring in daylight keeps its colour close by.
  const POINTAPI anello{(punti_galleria[8].x + punti_galleria[9].x + punti_galleria[26].x + punti_galleria[27].x) / 4,
                        (punti_galleria[8].y + punti_galleria[9].y + punti_galleria[26].y + punti_galleria[27].y) / 4};
  const COLORREF rosso = pixel(anello.x, anello.y) & 0xFF;
  EXPECT_GE(rosso, 190u);
  EXPECT_LE(rosso, 200u);
  s = 4000;
  prova::camera_a(3700);
  disegna_montagna(s);
  EXPECT_EQ(colore_portale_galleria.rosso, 119);
}

TEST_F(Montagne, CrinaleTraDueGallerieVicine) {
  const struct {
    int32_t varco;  // open sections between the two tunnels
    bool crinale;
  } casi[] = {{1, true}, {2, true}, {4, true}, {5, false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.varco);
    for (auto& t : segmenti_linea) t.galleria = 0;
    tela.riempi(prova::sfondo);
    const int32_t fine = 2000, s = fine + 50 * c.varco;
    gallerie({{1500, fine}, {s, s + 500}});
    segmenti_linea[static_cast<size_t>(s / 50)].galleria = 3;
    prova::camera_a(1400);
    montagna_vicina();
    int32_t inizio = s;
    disegna_montagna(inizio);
    EXPECT_EQ(!intatta(), c.crinale);
  }
}

TEST_F(Montagne, MontagneLontaneOltreLaPortataDelPasso) {
  prova::linea_retta(12000);
  gallerie({{1000, 1200}, {2000, 2200}, {3500, 3600}});
  for (int k = 1; k <= 3; ++k) segmenti_linea[static_cast<size_t>(inizi_montagne[static_cast<size_t>(k)] / 50)].galleria = 2;
  prova::camera_a(1100);  // in the first tunnel
  montagna_vicina();
  EXPECT_EQ(indice_montagna_vicina, 1);
  disegna_montagne_lontane();
  EXPECT_EQ(indice_montagna_lontana, 3);  // the first to start beyond 1,500 m ahead
  EXPECT_FALSE(intatta());
  // Everything within the range is left to the pass.
  tela.riempi(prova::sfondo);
  prova::camera_a(2100);
  montagna_vicina();
  disegna_montagne_lontane();
  EXPECT_EQ(indice_montagna_lontana, 4);
  EXPECT_TRUE(intatta());
}

}  // namespace

}  // namespace prova_track_montagne
