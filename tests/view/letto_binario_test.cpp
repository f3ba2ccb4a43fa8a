/*
 * Draws the track bed, ground and bridge decks on a small in-memory canvas and compares point
 * arrays and single pixels with worked values. The drawing code reads its input from shared
 * globals, so SetUp resets them, builds a straight line, puts the camera at 1000 m and hands over
 * the canvas. A test then changes a few globals and calls either calcola_righe_m_t_r, which fills
 * the point arrays, or disegna_m_t_r, which paints. disegna_suolo relies on the rows of the last
 * calcola_righe_m_t_r, so that call has to be repeated after the camera moves.
 */
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "tests/view/ambiente_vista.h"
#include "view/letto_binario.h"
#include "view/scena.h"
#include "view/suolo.h"

namespace prova_letto_binario {

using namespace vardomix;

namespace {

// Each layer has a colour of its own, so one pixel is enough to tell which layer ended on top.
constexpr int32_t MASSICCIATA = RGB(130, 120, 100);
constexpr int32_t SFUMATE = RGB(100, 90, 80);
constexpr int32_t TRAVERSINE = RGB(60, 50, 40);
constexpr int32_t ROTAIE = RGB(90, 70, 60);
constexpr int32_t GIORNO = RGB(200, 200, 210);
constexpr int32_t RIFLESSO = RGB(255, 255, 250);
constexpr int32_t PONTE = RGB(95, 90, 85);
// Not assigned in SetUp: it is the ground colour expected from the initial state.
constexpr int32_t PRATO = RGB(0, 128, 0);

class LettoBinario : public ::testing::Test {
protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta();
    prova::camera_a(1000);
    tela_scena = &tela;
    colore_massicciata = MASSICCIATA;
    colore_traversine_sfumate = SFUMATE;
    colore_traversine = TRAVERSINE;
    colore_rotaie = ROTAIE;
    colore_rotaie_parte_superiore_giorno = GIORNO;
    colore_rotaie_parte_superiore = RIFLESSO;
    colore_ponte_pavimento = PONTE;
  }
  void TearDown() override { prova::stato_iniziale(); }
  // With the change at 0 and no length, the whole line past 0 takes the first count, one track.
  void binario_unico() { binari_prima_dopo = {1, 2}, posizione_cambio_binari = 0, lunghezza_cambio_binari = 0; }
  int32_t pixel(int x, int y) { return GetPixel(&tela, x, y); }
  // At 600 pixels wide the axis of track 1 stands at x = 300, the base of the expected offsets.
  // Black is 0 and marks pixels that nothing has painted.
  Superficie tela{600, 400, RGB(0, 0, 0)};
};

}  // namespace

TEST_F(LettoBinario, FattoreBinarioUnicoODoppio) {
  // The second count holds before the change and the first from it on: 2 tracks at 999.5, 1 at
  // 1000.
  binari_prima_dopo = {1, 2};
  posizione_cambio_binari = 1000;
  lunghezza_cambio_binari = 0;
  // The factor climbs over the 50 m before the change: at 975 it is (975 - 950) / 50 = 0.5. At
  // 999.5 it must already be exactly 1, although the count is still 2.
  const struct {
    double pos, fattore;
    int32_t binari;
  } casi[] = {{900, 0, 2}, {949, 0, 2}, {975, 0.5, 2}, {999.5, 1, 2}, {1000, 1, 1}, {2000, 1, 1}};
  for (const auto& c : casi) {
    EXPECT_NEAR(binari12_calcola(c.pos), c.fattore, 1e-12) << c.pos;
    EXPECT_EQ(numero_binari, c.binari) << c.pos;
  }
  lunghezza_cambio_binari = 2;  // the overhead line follows 175 m before the change
  binari12_calcola(824);
  EXPECT_EQ(numero_binari_linea_aerea, 2);
  binari12_calcola(825);
  EXPECT_EQ(numero_binari_linea_aerea, 1);
  EXPECT_EQ(numero_binari, 2);
  // Two tracks on both sides still leave a transition after the change: the factor is above 0 at
  // 50 m and back to 0 at 100 m.
  binari_prima_dopo = {2, 2};  // as a run is settled
  posizione_cambio_binari = 0;
  lunghezza_cambio_binari = 1;
  EXPECT_EQ(binari12_calcola(100), 0);
  EXPECT_GT(binari12_calcola(50), 0);
}

TEST_F(LettoBinario, RigheVicinaELontanaSuBinarioUnicoEDoppio) {
  binario_unico();
  calcola_righe_m_t_r();
  // The 170 points run round the outline: 0 to 84 down the left edge from far to near, 85 to 169
  // up the right edge from near to far. The nearest row has depth 102, so its left edge is 300 +
  // CLng(-1930 * 4.45 / 102) = 300 - 84 = 216.
  EXPECT_EQ(punti_massicciata[84].x, 216);
  EXPECT_EQ(punti_massicciata[85].x, 386);
  EXPECT_EQ(punti_massicciata[0].x, 299);
  EXPECT_EQ(punti_massicciata[169].x, 301);
  for (size_t k = 0; k < 170; ++k) {  // track 2 lies on track 1
    ASSERT_EQ(punti_rotaie[340 + k].x, punti_rotaie[k].x) << k;
    ASSERT_EQ(punti_rotaie[510 + k].x, punti_rotaie[170 + k].x) << k;
    ASSERT_EQ(punti_traversine_sfumate[170 + k].x, punti_traversine_sfumate[k].x) << k;
  }
  // 6580 * 4.45 / 102 is about 287, so the edge is at 587; with two tracks 10180 gives 444 and
  // 744.
  EXPECT_EQ(bordi_sede[85], 300 + CLng(6580 * 4.45 / 102));
  EXPECT_EQ(riga_corrente, 85);
  EXPECT_EQ(metro_disegno, 1010);

  binari_prima_dopo = {2, 2};
  posizione_cambio_binari = 0;
  lunghezza_cambio_binari = 1;
  calcola_righe_m_t_r();
  EXPECT_EQ(punti_massicciata[84].x, 216);
  EXPECT_EQ(punti_massicciata[85].x, 587);
  EXPECT_EQ(punti_massicciata[169].x, 303);
  EXPECT_EQ(bordi_sede[85], 300 + CLng(10180 * 4.45 / 102));
}

TEST_F(LettoBinario, ATrenoLentoSoloLaFasciaLontana) {
  treno_lento = 1;
  // A value no projection here would give: if it survives the call, the near array was not
  // rewritten.
  punti_traversine_sfumate[0].x = -7777;
  punti_traversine_sfumate_lontane[50].x = -7777;  // row 44 has no far band
  calcola_righe_m_t_r();
  EXPECT_EQ(punti_traversine_sfumate[0].x, -7777);
  EXPECT_EQ(punti_traversine_sfumate_lontane[0].x, 300 + CLng(-1290 * 4.45 / 9814));
  // The far band has 44 rows, so index 43 is the nearest left point and 44 its right counterpart:
  // 1290 * 4.45 / 222 rounds to 26, giving 274 and 326.
  EXPECT_EQ(punti_traversine_sfumate_lontane[43].x, 300 + CLng(-1290 * 4.45 / 222));
  EXPECT_EQ(punti_traversine_sfumate_lontane[44].x, 300 + CLng(1290 * 4.45 / 222));
}

TEST_F(LettoBinario, RigaLontanaFuoriVistaSpostataAlBordo) {
  // On this curve the farthest row leaves the view, so its centre is held at x = -100 instead of
  // 300 while the nearest row keeps its own centre.
  prova::linea_circolare(600);
  prova::camera_a(100);
  calcola_righe_m_t_r();
  EXPECT_EQ(punti_massicciata[0].x, -100 + CLng(-1930 * 4.45 / 9814));  // 981 m ahead, far to the left
  EXPECT_NE(punti_massicciata[84].x, -100 + CLng(-1930 * 4.45 / 102));
}

TEST_F(LettoBinario, PixelDellaRigaVicina) {
  binario_unico();
  disegna_m_t_r();
  const int y = 380;
  EXPECT_EQ(pixel(100, y), PRATO);
  EXPECT_EQ(pixel(230, y), MASSICCIATA);
  EXPECT_EQ(pixel(300, y), SFUMATE);
  EXPECT_EQ(pixel(268, y), ROTAIE);
  EXPECT_EQ(pixel(332, y), ROTAIE);
  EXPECT_EQ(pixel(375, y), MASSICCIATA);
  EXPECT_EQ(pixel(500, y), PRATO);
  // The lit rail head is about a pixel wide here, so either neighbour of the rail at 268 is
  // accepted.
  EXPECT_TRUE(pixel(266, y) == GIORNO || pixel(267, y) == GIORNO);
  EXPECT_EQ(pixel(300 + CLng(780 * 4.45 / 888), 212), RIFLESSO);  // a glint of a far row
  EXPECT_EQ(pixel(300, 150), 0);  // nothing above the track bed
}

TEST_F(LettoBinario, PixelDellaRigaVicinaSuDoppioBinario) {
  // Nothing is set before drawing: the initial state already has two tracks, and 453 and 490 fall
  // on the second.
  disegna_m_t_r();
  EXPECT_EQ(pixel(453, 380), ROTAIE);
  EXPECT_EQ(pixel(490, 380), SFUMATE);
  EXPECT_EQ(pixel(570, 380), MASSICCIATA);
  EXPECT_EQ(pixel(595, 380), PRATO);
}

TEST_F(LettoBinario, CambioDiColoreDelSuoloVistoDa900Metri) {
  calcola_righe_m_t_r();
  // The camera is at 1000, so 1905 lies 905 m ahead, just out of sight. At 1895 the change is 895
  // m ahead and colours row 192 but not yet row 193.
  colori_suolo_1[1] = {200, 150, 50, 1905};
  disegna_suolo();
  EXPECT_EQ(pixel(100, 192), PRATO);
  colori_suolo_1[1].posizione = 1895;
  disegna_suolo();
  EXPECT_EQ(pixel(100, 192), RGB(200, 150, 50));
  EXPECT_EQ(pixel(100, 193), PRATO);
  EXPECT_EQ(pixel(100, 250), PRATO);
  colori_suolo_1[1].posizione = 1005;  // less than 10 m ahead: the whole zone takes it
  disegna_suolo();
  EXPECT_EQ(pixel(100, 250), RGB(200, 150, 50));
  EXPECT_EQ(pixel(300, 380), 0);  // the ballast strip is left to the ballast
  EXPECT_EQ(contatore_colori_suolo_1, 1);
  prova::camera_a(100);  // moved back: the index steps back to the colour in force
  calcola_righe_m_t_r();
  disegna_suolo();
  EXPECT_EQ(contatore_colori_suolo_1, 0);
  EXPECT_EQ(pixel(100, 250), PRATO);
  // Half daylight halves the channel: 128 * 0.5 = 64.
  luminosita = 0.5;
  disegna_suolo();
  EXPECT_EQ(pixel(100, 250), RGB(0, 64, 0));
}

TEST_F(LettoBinario, ImpalcatoDelPonte) {
  binario_unico();
  auto conta_ponte = [this] {
    int n = 0;
    for (int y = 190; y < 400; ++y)
      for (int x = 0; x < 600; ++x) n += pixel(x, y) == PONTE;
    return n;
  };
  // Slots 0 and 1 are not filled here, so the deck has to be found in slot 2. A short deck appears
  // between 80 and 70 m ahead.
  ponti_inizio[2] = 1080, ponti_fine[2] = 1084;  // 4 m long, 80 m ahead: not yet
  disegna_m_t_r();
  EXPECT_EQ(conta_ponte(), 0);
  ponti_inizio[2] = 1070, ponti_fine[2] = 1074;
  disegna_m_t_r();
  EXPECT_GT(conta_ponte(), 0);

  // Wipes the short deck, so that the bridge colours below can come only from the next drawing.
  tela.riempi(0);
  ponti_inizio[2] = 1005, ponti_fine[2] = 1800;
  disegna_m_t_r();
  EXPECT_EQ(pixel(100, 380), PONTE);
  EXPECT_EQ(pixel(500, 380), PONTE);  // single track: out to +6580
  // 590 is just beyond the single-track edge at 587 and well inside the double-track edge at 744.
  EXPECT_EQ(pixel(590, 380), PRATO);
  EXPECT_EQ(pixel(296, 194), PONTE);  // from line 2 on
  EXPECT_NE(pixel(296, 192), PONTE);
  binari_prima_dopo = {2, 2}, posizione_cambio_binari = 0, lunghezza_cambio_binari = 1;
  disegna_m_t_r();
  EXPECT_EQ(pixel(590, 380), PONTE);  // double track: from +6580 to +10180
}

TEST_F(LettoBinario, ScenaCompletaInCurvaEAFineLinea) {
  prova::linea_circolare(500);
  ora_simulata = 12 * 3600;  // midday: the panorama is lit, not the night sky
  // The loop checks nothing by itself; it runs the full scene on a curve at several positions, the
  // last ones meant to reach the end of the line.
  for (const double p : {0.0, 1500.0, 3990.0, 4500.0}) {
    prova::camera_a(p);
    luminosita = 0.7;
    disegna_scena_linea_aperta(tela);
  }
  EXPECT_EQ(tela_scena, &tela);
  EXPECT_NE(pixel(300, 10), 0);  // the sky
}

}  // namespace prova_letto_binario
