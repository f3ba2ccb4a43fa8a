#include "scenery/track/gallerie.h"

#include <gtest/gtest.h>

#include "tests/scenery/track/ambiente_gallerie.h"
#include "platform/numeri.h"
#include "view/proiezione.h"

namespace prova_track_gallerie {

using namespace vardomix;

namespace {

class Gallerie : public prova::AmbienteGallerie {
protected:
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
    if (c.raggio == 0) { EXPECT_EQ(pixel(c0.x, c0.y), prova::sfondo) << c0.x << "," << c0.y; }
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

TEST_F(Gallerie, NellaNebbiaLeRotaieDalFondoAlPiedeDellImbocco) {
  gallerie({{2000, 3000}});
  indice_montagna_vicina = 1;
  // Four rail-top lines, far (row 20) to near (row 84), as the track bed leaves them.
  for (int j = 0; j < 4; ++j)
    for (int r = 0; r < 65; ++r)
      punti_superficie_rotaie[static_cast<size_t>(65 * j + r)] = {260 + 30 * j, distanze_righe[static_cast<size_t>(105 + r)]};
  colore_rotaie_parte_superiore_riflesso = RGB(240, 240, 240);
  colore_rotaie_parte_superiore_giorno = RGB(120, 120, 120);
  colore_nebbia = RGB(200, 0, 0);
  intensita_nebbia = 100;
  soglia_nebbia = 195;
  prova::camera_a(1960);  // the entrance 40 m ahead
  metro_disegno = 2500;
  pavimento_galleria_da_disegnare = 2;  // no exit in sight
  galleria_mtr();
  // The floor fills the portal opening down to the feet of its arch, 25 m ahead; the rails run
  // from the far end to that foot only, between the fog colour and the lit colour.
  proietta_punto(1985, 0, 0, 1);
  const int piede = CLng(proiezione_y);
  for (int y = piede + 2; y < 400; ++y) ASSERT_EQ(pixel(260, y), prova::sfondo) << y;
  const COLORREF c = pixel(260, 240);
  EXPECT_GT(c & 0xFF, 200u);
  EXPECT_GT((c >> 8) & 0xFF, 0u);
  EXPECT_LT((c >> 8) & 0xFF, 240u);
  EXPECT_EQ((c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TEST_F(Gallerie, SulBinarioUnicoMuriEUscitaASinistra) {
  gallerie({{1000, 2000}});
  indice_montagna_vicina = 1;
  prova::camera_a(1850);
  POINTAPI piede_destro[2], piede_sinistro[2];
  for (int binari : {2, 1}) {
    numero_binari = binari;
    meta_sezione_galleria = 0;
    fine_galleria(1990);  // into half B
    piede_destro[binari == 2 ? 0 : 1] = punti_galleria[54];
    piede_sinistro[binari == 2 ? 0 : 1] = punti_galleria[54 + 17];
  }
  // Double track: the arch 6.6 m right and 2.6 m left of the track; single track: moved 1.8 m
  // to the left and 0.8 times as wide.
  proietta_punto(1990, 0, 0, 1);
  const double W = proiezione_larghezza;
  EXPECT_NEAR((piede_destro[1].x - piede_destro[0].x) / W, -1.8 - 0.2 * 6.6, 0.2);
  EXPECT_NEAR((piede_sinistro[1].x - piede_sinistro[0].x) / W, -1.8 + 0.2 * 2.6, 0.2);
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

}  // namespace prova_track_gallerie
