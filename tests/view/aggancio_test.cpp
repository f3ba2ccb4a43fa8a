#include "view/aggancio.h"

#include <gtest/gtest.h>

#include "frame/form2.h"
#include "tests/view/ambiente_vista.h"
#include "vehicles/e444r/stato_e444r.h"

namespace prova_aggancio {

using namespace vardomix;

namespace {

class Aggancio : public ::testing::Test {
 protected:
  void SetUp() override {
    prova::stato_iniziale();
    prova::linea_retta(8000);
    tela.ridimensiona(600, 378);
    tela_scena = &tela;
    stato_aggancio = 0;
    aggancio_contatto = 0;
    aggancio_con_viaggiatori = 0;
    forza_aggancio = 0;
    compressione_respingenti = 0;
    compressione_respingenti_precedente = 0;
    posizione_aggancio_precedente = 0;
    penalita_servizio = 0;
    lunghezza_treno = lunghezza_composizione = 100;
    pressione_condotta = 5;
    pressione_moderabile = 0;
    passo_tempo = 0;
    rec_comando = 0;
    for (ControlloTimer* t : {&Form2.Timer_aggancio_errore, &Form2.timer_aggancio_meccanico,
                              &Form2.timer_aggancio_pneumatico, &Form2.timer_aggancio_fine})
      t->Enabled(false);
  }
  void TearDown() override { SetUp(); }
  // The vehicle to couple to at section 40 (coupling point 2000 m), automatic coupler or not.
  static void bersaglio(bool automatico) {
    segmenti_linea[40].oggetti[0] = {75, {0, 0, 0, 0, 0}, static_cast<uint8_t>(automatico ? 10 : 0)};
  }
  // The train running into the coupling point at v km/h, one frame.
  static void arriva(double posizione, double kmh) {
    prova::camera_a(posizione);
    velocita_treno = kmh / 3.6;
    disegna_aggancio_sequenza(40, 0);
  }
  Superficie tela;
};

}  // namespace

TEST_F(Aggancio, AccoppiatoreAutomaticoPianoOBrusco) {
  bersaglio(true);
  aggancio_con_viaggiatori = 1;
  arriva(1999, 4);
  EXPECT_EQ(stato_aggancio, 0);
  arriva(2000.6, 4);  // arrives: stopped at the point, coupled at once, then held 0.12 m past it
  EXPECT_DOUBLE_EQ(posizione_treno, 2000.12);
  EXPECT_EQ(aggancio_contatto, 1);
  EXPECT_EQ(stato_aggancio, 4);
  EXPECT_DOUBLE_EQ(penalita_servizio, 300);
  EXPECT_TRUE(Form2.timer_aggancio_fine.Enabled());
  arriva(2000.3, 1);  // pushing on: not coupled again, no more penalty
  EXPECT_DOUBLE_EQ(penalita_servizio, 300);

  SetUp();
  bersaglio(true);
  aggancio_con_viaggiatori = 1;
  arriva(1999, 7);
  arriva(2000.5, 7);
  EXPECT_EQ(stato_aggancio, 2);
  EXPECT_DOUBLE_EQ(penalita_servizio, 600);
  EXPECT_TRUE(Form2.Timer_aggancio_errore.Enabled());
}

TEST_F(Aggancio, AgganciaAViteConIRespingenti) {
  bersaglio(false);
  arriva(1999.8, 1.5);
  EXPECT_EQ(stato_aggancio, 0);
  arriva(1999.95, 1.5);  // first touch: overlap 0.05 m
  EXPECT_EQ(stato_aggancio, 1);
  EXPECT_DOUBLE_EQ(penalita_servizio, 0);
  EXPECT_NEAR(forza_aggancio, -37500, 1e-6);
  arriva(2000.1, 0.5);  // 0.2 m pressed: 150 kN, the shunter's 15 s start
  EXPECT_NEAR(forza_aggancio, -150000, 1e-6);
  EXPECT_TRUE(Form2.timer_aggancio_meccanico.Enabled());
  arriva(2000.07, 0.5);  // 0.17 m: 127.5 kN, not enough any more
  EXPECT_FALSE(Form2.timer_aggancio_meccanico.Enabled());
  arriva(2001, 3);  // the train cannot pass 0.35 m beyond the point
  EXPECT_DOUBLE_EQ(posizione_treno, 2000.35);
  EXPECT_EQ(aggancio_contatto, 1);
}

TEST_F(Aggancio, RotabiliAggiuntiEFrenoAllungato) {
  bersaglio(false);
  segmenti_linea[41].oggetti[3] = {76, {0, 4, 0, 0, 0}, 0};
  segmenti_linea[42].oggetti[0] = {76, {0, 3, 0, 0, 0}, 0};
  segmenti_linea[44].oggetti[0] = {76, {0, 9, 0, 0, 0}, 0};  // not consecutive: not counted
  prova::camera_a(2000.2);
  aggancio_aggiungi_rotabili();
  EXPECT_EQ(stato_aggancio, 4);
  EXPECT_EQ(lunghezza_rotabili_aggancio, 200);
  EXPECT_EQ(volume_condotta, 220);
  EXPECT_EQ(aria_condotta, 220 * 6);
  EXPECT_EQ(capacita_volume_b, 220);
  // Held at no less than 0.12 m past the point from then on; the train grows towards 200 m.
  passo_tempo = 1;
  arriva(2000.05, 0);
  EXPECT_DOUBLE_EQ(posizione_treno, 2000.12);
  EXPECT_EQ(lunghezza_treno, 105);
  EXPECT_EQ(lunghezza_composizione, 120);
}

TEST_F(Aggancio, PareteEQuadroDellaMotriceDaDisegnare) {
  // p1 = 567: picture 7, a = 2, c = 0: the walls' top 3.29 and bottom 6.8.
  segmenti_linea[40].oggetti[0] = {75, {0, 567, 199, 199, 199}, 10};
  prova::camera_a(1900);
  tela.riempi(RGB(0, 0, 0));
  disegna_aggancio(40, 0);
  EXPECT_NEAR(aggancio_coefficiente_alto, 3.29, 1e-12);
  EXPECT_NEAR(aggancio_coefficiente_basso, 6.8, 1e-12);
  EXPECT_EQ(aggancio_previsto, 1);
  // Passengers in the vehicles behind, seen from the nearest of them.
  segmenti_linea[41].oggetti[0] = {76, {0, 2, 0, 0, 0}, 1};
  disegna_aggancio_pareti(41, 0);
  EXPECT_EQ(aggancio_con_viaggiatori, 1);
  segmenti_linea[41].oggetti[0].valore = 0;
  disegna_aggancio_pareti(41, 0);
  EXPECT_EQ(aggancio_con_viaggiatori, 0);
}

}  // namespace prova_aggancio
