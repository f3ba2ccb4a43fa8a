/*
 * Checks the rain streaks, the flash of an electric arc with its penalties, and the sound of the
 * rain. The drawing tests set globals, move a test clock and call disegna_pioggia or disegna_arco,
 * then read the points, pixels and totals left behind. The sound tests load a sine wave into the
 * rain buffer, set the rain and the train's position, call suono_pioggia and ask the buffer for
 * its volume and state.
 */
#include "view/pioggia.h"

#include <gtest/gtest.h>

#include "platform/numeri.h"
#include "platform/orologio.h"
#include "tests/sound/supporto_suono.h"
#include "tests/view/ambiente_vista.h"
#include "vehicles/e444r/stato_e444r.h"

namespace prova_pioggia {

using namespace vardomix;

namespace {

class Pioggia : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(6000);
    prova::camera_a(1000);
    tela.ridimensiona(600, 378);
    tela.riempi(RGB(0, 0, 0));
    tela_scena = &tela;
    colore_pioggia = RGB(180, 190, 200);
    // Reaches 50 pixels beyond the 600 x 378 canvas on every side, so it hides none of the visible
    // streaks.
    finestra_pioggia = {-50, -50, 650, 428};
    pioggia_uscita_cavalcavia = 0;
    distanza_stazione = 0;
    velocita_treno = 0;
    orologio_prova_imposta(100000, 36000);
    // With a reading step of 0 time moves only through orologio_prova_avanza, as the check of 100
    // against 101 ms needs.
    orologio_prova_passo_lettura(0);
    tick_pioggia = 0;
    numero_gocce = 0;
  }
  int pixel_pioggia() const {
    int n = 0;
    for (int y = 0; y < tela.altezza(); ++y)
      for (int x = 0; x < tela.larghezza(); ++x) n += colore_da_pixel(tela.riga(y)[x]) == colore_pioggia;
    return n;
  }
  Superficie tela;
};

}  // namespace

TEST_F(Pioggia, NumeroDelleStrisceSecondoLIntensita) {
  // The counts follow 20 * intensity - 1: 0.2 gives 3 and 10 gives 199.
  const struct {
    double intensita;
    int32_t strisce;
  } casi[] = {{0.1, 1}, {0.2, 3}, {10, 199}, {100, 1999}};
  for (const auto& c : casi) {
    intensita_precipitazione = c.intensita;
    // The streaks are renewed only when more than 100 ms have passed, so without this step a case
    // would see the count of the one before.
    orologio_prova_avanza(200);
    disegna_pioggia();
    EXPECT_EQ(numero_gocce, c.strisce) << c.intensita;
  }
  EXPECT_GT(pixel_pioggia(), 0);
  // Below 0.1 nothing is drawn at all.
  tela.riempi(RGB(0, 0, 0));
  intensita_precipitazione = 0.05;
  orologio_prova_avanza(200);
  disegna_pioggia();
  EXPECT_EQ(pixel_pioggia(), 0);
}

TEST_F(Pioggia, StrisceRicalcolateAlPiuOgniCentoMillisecondi) {
  intensita_precipitazione = 5;
  orologio_prova_avanza(200);
  disegna_pioggia();
  const auto prima = punti_pioggia;
  orologio_prova_avanza(100);
  disegna_pioggia();
  EXPECT_EQ(punti_pioggia[0].x, prima[0].x);
  EXPECT_EQ(punti_pioggia[7].y, prima[7].y);
  orologio_prova_avanza(1);
  disegna_pioggia();
  bool cambiate = false;
  // Intensity 5 gives 99 streaks of two points each; one moved point is enough.
  for (size_t i = 0; i < 2 * 99; ++i)
    cambiate |= punti_pioggia[i].x != prima[i].x || punti_pioggia[i].y != prima[i].y;
  EXPECT_TRUE(cambiate);
}

TEST_F(Pioggia, PuntoDiFugaSecondoLaVelocitaEFinestra) {
  intensita_precipitazione = 100;
  // The height is 176 - 5094 / speed, without regard to its sign: 10 gives -333 and -30 gives 6.
  // At rest 0.0001 stands in for the speed, which avoids a division by zero and puts the point so
  // far up that the streaks are vertical.
  const struct {
    double velocita;
    int32_t y;
  } casi[] = {{0, CLng(176 - 5094 / 0.0001)}, {10, -333}, {-30, 6}};
  for (const auto& c : casi) {
    velocita_treno = c.velocita;
    orologio_prova_avanza(200);
    disegna_pioggia();
    EXPECT_EQ(fuga_pioggia_y, c.y) << c.velocita;
    EXPECT_EQ(fuga_pioggia_x, 300);  // straight line
  }
  // At rest the streaks fall straight down and are never longer than 15 pixels.
  velocita_treno = 0;
  orologio_prova_avanza(200);
  disegna_pioggia();
  for (int j = 0; j < numero_gocce; ++j) {
    const POINTAPI a = punti_pioggia[size_t(2 * j)], b = punti_pioggia[size_t(2 * j + 1)];
    ASSERT_EQ(a.x, b.x);
    ASSERT_GE(b.y, a.y);
    ASSERT_LE(b.y - a.y, 15);
  }
  // Under an overpass only the opening is rained on: the other streaks are put off the view.
  finestra_pioggia = {200, 100, 400, 200};
  orologio_prova_avanza(200);
  disegna_pioggia();
  for (int j = 0; j < numero_gocce; ++j) {
    // Only the start point is checked against the window, edges included; (800, 500) lies outside
    // the canvas.
    const POINTAPI a = punti_pioggia[size_t(2 * j)];
    const bool dentro = a.x >= 200 && a.x <= 400 && a.y >= 100 && a.y <= 200;
    ASSERT_TRUE(dentro || (a.x == 800 && a.y == 500)) << a.x << "," << a.y;
  }
}

TEST_F(Pioggia, ArcoAddebitatoUnaVoltaPerScarica) {
  servizio_viaggiatori = 2;
  punti_penalita = errori_conduzione = penalita_servizio = 0;
  // No arc in the frame before, so the next one counts as new and is charged.
  intensita_arco_precedente = 0;
  colore_arco = RGB(230, 230, 255);
  passo_tempo = 0.02;
  luminosita = 0;
  intensita_arco = 1;
  penalita_arco = 3;
  penalita_servizio_arco = 10;
  disegna_arco();
  // The last pixel of the canvas has the arc's colour: the flash reaches the far corner.
  EXPECT_EQ(GetPixel(&tela, 599, 377), colore_arco);
  EXPECT_EQ(punti_penalita, 3);
  EXPECT_EQ(errori_conduzione, 3);
  EXPECT_NEAR(penalita_servizio, 10, 1e-4);  // at night the passengers see it all
  // The amounts are set again, so an unchanged total shows that the lasting arc was not charged,
  // not that there was nothing left to charge.
  penalita_arco = 3;
  penalita_servizio_arco = 10;
  for (int i = 0; i < 4; ++i) disegna_arco();  // the same arc lasting: charged once
  EXPECT_EQ(punti_penalita, 3);
  // A step of 1 s lets the arc decay to exactly 0, which is what makes the next one new.
  passo_tempo = 1;
  disegna_arco();
  EXPECT_EQ(intensita_arco, 0);
  // A new arc after the decay: charged again; at luminosita 0.35 half the service penalty.
  luminosita = 0.35;
  intensita_arco = 0.5;
  disegna_arco();
  // Still the 3 set before the lasting arc: 3 + 3 = 6. The service total grows by 10 * 0.5 to 15.
  EXPECT_EQ(punti_penalita, 6);
  EXPECT_NEAR(penalita_servizio, 15, 1e-4);
  // In a tunnel the full service penalty whatever the daylight.
  segmenti_linea[20].galleria = 1;
  luminosita = 1;
  disegna_arco();  // decays the arc to 0
  intensita_arco = 0.5;
  penalita_arco = 1;
  penalita_servizio_arco = 10;
  disegna_arco();
  EXPECT_NEAR(penalita_servizio, 25, 1e-4);
}

namespace {

class SuonoPioggia : public prova::ProvaSuono {
 protected:
  void SetUp() override {
    ProvaSuono::SetUp();
    prova::stato_iniziale();
    prova::linea_retta(6000);
    prova::camera_a(1000);
    cavalcavia_inizio = cavalcavia_fine = 0;
    fine_cavalcavia_sopra_treno = 0;
    velocita_treno = 0;
    carica(buffer_pioggia, prova::seno(4410, 100, 8000), 22050, "pioggia.wav");
    // Equal to the rate of the loaded wave, so the frequency checked later is a plain multiple of
    // it.
    frequenza_pioggia = 22050;
  }
  // In hundredths of a decibel, as DirectSound counts it: 0 is full volume and lower values are
  // quieter.
  int32_t volume() const { return buffer_pioggia->GetVolume(); }
  bool suona() const { return buffer_pioggia->GetStatus() != 0; }
};

}  // namespace

TEST_F(SuonoPioggia, VolumeSecondoLIntensita) {
  // Volume climbs faster in light rain: 960 units from 0.2 to 10, then 1800 over the 90 steps up
  // to 100.
  const struct {
    double intensita;
    int32_t volume;
  } casi[] = {{0.2, -2770}, {10, -1810}, {100, -10}};
  for (const auto& c : casi) {
    intensita_precipitazione = c.intensita;
    suono_pioggia();
    EXPECT_EQ(volume(), c.volume) << c.intensita;
    EXPECT_TRUE(suona());
  }
  velocita_treno = 50;
  suono_pioggia();
  EXPECT_EQ(buffer_pioggia->GetFrequency(), CLng(1.2 * 22050));  // at most 20 % higher
  intensita_precipitazione = 0.05;
  suono_pioggia();
  EXPECT_FALSE(suona());
}

TEST_F(SuonoPioggia, SottoIlCavalcaviaTaceConDueMetriDiSfumatura) {
  intensita_precipitazione = 100;
  cavalcavia_inizio = 1100;
  cavalcavia_fine = 1150;
  // The sound fades by 1500 units a metre, over the 2 m before the overpass and the last 2 m under
  // it: at 1099 it is -10 - 1500 = -1510. The order matters too, since the buffer stops at 1100
  // and must start again by 1149. The 0 in silent rows is not compared.
  const struct {
    double posizione;
    bool suona;
    int32_t volume;
  } percorso[] = {{1090, true, -10}, {1098, true, -10},   {1099, true, -1510}, {1100, false, 0},
                  {1140, false, 0},  {1149, true, -1510}, {1150, true, -10}};
  for (const auto& p : percorso) {
    posizione_treno = p.posizione;
    suono_pioggia();
    EXPECT_EQ(suona(), p.suona) << p.posizione;
    if (p.suona) {
      EXPECT_EQ(volume(), p.volume) << p.posizione;
    }
  }
  // In a tunnel, silent; past the tunnel's exit portal it plays again.
  cavalcavia_inizio = cavalcavia_fine = 0;
  segmenti_linea[30].galleria = 1;
  segmenti_linea[31].galleria = 1;
  posizione_treno = 1530;
  suono_pioggia();
  EXPECT_FALSE(suona());
}

}  // namespace prova_pioggia
