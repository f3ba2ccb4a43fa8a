#include "scenery/track/gallerie.h"

#include <gtest/gtest.h>

#include "tests/scenery/track/ambiente_gallerie.h"

using namespace vardomix;

namespace {

class Gallerie : public prova::AmbienteGallerie {
protected:
  // The walk of a pass over the boundaries of one tunnel, far to near, from metre `da`.
  void percorri(int32_t da) {
    for (int32_t m = da; m >= posizione_treno_intera + 6; m -= 50) {
      const bool coperta = segmenti_linea[static_cast<size_t>(m / 50)].galleria != 0;
      const bool vicina = segmenti_linea[static_cast<size_t>(m / 50 - 1)].galleria != 0;
      if (!vicina) continue;
      if (!coperta) stato_fine_galleria = 0;
      metro_disegno = m;
      galleria_prospettiva();
    }
  }
  // Middle of the arc in half B of the ring (the exit arch as fine_galleria stores it first).
  POINTAPI centro_meta_b() const {
    int64_t x = 0, y = 0;
    for (int N = 0; N <= 17; ++N) x += punti_galleria[static_cast<size_t>(54 + N)].x, y += punti_galleria[static_cast<size_t>(54 + N)].y;
    return {static_cast<int32_t>(x / 18), static_cast<int32_t>(y / 18)};
  }
};

TEST_F(Gallerie, UscitaAMenoDi15MetriNonDipingeNulla) {
  gallerie({{1000, 2000}});
  indice_montagna_vicina = 1;
  prova::camera_a(1990);
  metro_disegno = 2000;
  galleria_prospettiva();
  EXPECT_TRUE(intatta());
  EXPECT_EQ(stato_fine_galleria, 0);
  EXPECT_EQ(pavimento_galleria_da_disegnare, 0);
}

TEST_F(Gallerie, UscitaVistaEntro200MetriAncheInCurvaStretta) {
  const struct {
    double raggio;  // 0: straight
    double davanti;
  } casi[] = {{0, 150}, {0, 400}, {300, 150}, {300, 60}};
  for (const auto& c : casi) {
    SCOPED_TRACE(testing::Message() << c.raggio << " " << c.davanti);
    if (c.raggio > 0) prova::linea_circolare(c.raggio, 6000);
    else prova::linea_retta(6000);
    tela.riempi(prova::sfondo);
    gallerie({{1000, 2000}});
    indice_montagna_vicina = 1;
    meta_sezione_galleria = 0;
    stato_fine_galleria = 0;
    prova::camera_a(2000 - c.davanti);
    metro_disegno = 2000;
    galleria_prospettiva();
    EXPECT_EQ(stato_fine_galleria, 1);
    EXPECT_FALSE(intatta());  // the floor and the first ring
    // The exit arch was stored in half B and, on the straight, the scenery behind it shows
    // through (on a curve the first ring may overlap it).
    const POINTAPI c0 = centro_meta_b();
    if (c.raggio == 0) EXPECT_EQ(pixel(c0.x, c0.y), prova::sfondo) << c0.x << "," << c0.y;
  }
}

TEST_F(Gallerie, UscitaOltreUnaCurvaChiusaDaUnArco) {
  prova::linea_circolare(500, 6000);
  gallerie({{1000, 2000}});
  indice_montagna_vicina = 1;
  prova::camera_a(1600);
  // The exit 400 m ahead lies 17.5 m off the sight line: its boundary paints nothing.
  metro_disegno = 2000;
  galleria_prospettiva();
  EXPECT_TRUE(intatta());
  EXPECT_EQ(stato_fine_galleria, 0);
  // The next boundary has no exit: the floor reaches up to the horizon and the farthest
  // painted section closes the view.
  metro_disegno = 1950;
  galleria_prospettiva();
  EXPECT_NE(pixel(400, 193), prova::sfondo);
  percorri(1900);
  EXPECT_EQ(stato_fine_galleria, 1);
}

TEST_F(Gallerie, DentroUnaGalleriaLungaIMuriArrivanoA500Metri) {
  gallerie({{500, 4000}});
  indice_montagna_vicina = 1;
  prova::camera_a(1000);
  int32_t anelli_lontani = 0;
  for (int32_t m = 2500; m >= 1006; m -= 50) {
    metro_disegno = m;
    const int32_t prima = meta_sezione_galleria;
    galleria_prospettiva();
    if (m - posizione_treno > 500 && meta_sezione_galleria != prima) ++anelli_lontani;
  }
  EXPECT_EQ(anelli_lontani, 0);
  EXPECT_EQ(stato_fine_galleria, 1);
  EXPECT_NE(pixel(300, 193), prova::sfondo);  // floor up to the horizon
}

TEST_F(Gallerie, ElenchiOltreLUltimaGalleriaSonoVuoti) {
  gallerie({{1000, 1500}});
  // Stale entries past the live ones must not be read as tunnels.
  inizi_montagne[2] = 2000;
  fini_montagne[2] = 3000;
  EXPECT_EQ(inizio_montagna(1), 1000);
  EXPECT_EQ(fine_montagna(2), 0);
  EXPECT_EQ(inizio_montagna(0), 0);
  EXPECT_EQ(inizio_montagna(massimo_montagne + 5), 0);
  // The floor steps up to four tunnels ahead and the section one: both stay in the lists.
  indice_montagna_vicina = 1;
  prova::camera_a(1600);
  metro_disegno = 2500;
  galleria_mtr();
  int32_t r = 2400;
  galleria_sezione(r);
}

}  // namespace
