// The E.444R's train motion: tractive effort from the motor current, the resistance a
// standing train must overcome, and the stop.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/vehicles/e444r_prova.h"

namespace vardomix::prova_e444r_moto {
namespace {

using namespace prova_e444r;

TEST(E444rMoto, SforzoDiTrazioneDallaCorrenteEDallIndebolimento) {
  struct caso {
    double corrente;
    int32_t indebolimento;
    int32_t motori_esclusi;
    double forza;  // N
  };
  const double piena = 27 * std::pow(1000.0, 1.3);
  for (const caso c : {caso{1000, 0, 0, piena}, caso{1000, 5, 0, piena * (1 - 5 / 14.0)},
                       caso{1000, 0, 1, piena * 0.75}, caso{0, 0, 0, 0}, caso{-5, 0, 0, 0}}) {
    prepara(400);
    velocita_treno = 10;  // moving: no traction-against-motion penalty, no standstill rules
    senso_marcia = 1;
    corrente_motori = c.corrente;
    indebolimento_campo = c.indebolimento;
    motori_esclusi = c.motori_esclusi;
    passo_tempo = 0.05;
    e444r_moto();
    EXPECT_FALSE(std::isnan(forza_trazione));
    EXPECT_NEAR(forza_trazione, c.forza, 1.0) << c.corrente << " A, step " << c.indebolimento;
  }
  EXPECT_NEAR(piena, 214600, 200);
}

TEST(E444rMoto, ResistenzaAllAvviamentoDiUnTrenoDi400Tonnellate) {
  // A 400 t train on a level line needs more than 400,000 / 70 + 500 ≈ 6214 N to start;
  // the gradient pushes with massa × g‰ × 9.81 / 1000.
  struct caso {
    uint8_t pendenza;  // byte: 100 level, 100 − byte per mille
    int verso;         // expected sign of the speed after a second
  };
  for (const caso c : {caso{100, 0}, caso{99, 0}, caso{98, 1}, caso{102, -1}}) {
    prepara(400);
    for (auto& t : segmenti_linea) t.pendenza = c.pendenza;
    for (int i = 0; i < 20; ++i) {
      passo_tempo = 0.05;
      e444r_moto();
    }
    if (c.verso == 0) { EXPECT_NEAR(resistenza_avanzamento, 400000 / 70.0 + 500, 1e-6); }
    EXPECT_EQ((velocita_treno > 0) - (velocita_treno < 0), c.verso) << int(c.pendenza);
  }
}

TEST(E444rMoto, UnTrenoCheArretraSiFermaEsattamenteAZero) {
  prepara(400);
  velocita_treno = -0.5;
  leva_freno_moderabile = 1.0;
  comando_cilindri_locomotiva = 0.6;
  int frame = 0;
  while (velocita_treno < 0 && frame++ < 200) {
    passo_tempo = 0.05;
    e444r_moto();
  }
  EXPECT_EQ(velocita_treno, 0.0);
  EXPECT_TRUE(Form2.Timer_mt_fermata_treno.Enabled());  // the stop was registered
}

TEST(E444rMoto, TrazioneControIlMotoPenalizzataUnaVolta) {
  prepara(400);
  velocita_treno = -2;
  senso_marcia = 1;
  corrente_motori = 700;
  errori_conduzione = 0;
  for (int i = 0; i < 5; ++i) {
    passo_tempo = 0.05;
    e444r_moto();
    corrente_motori = 700;
  }
  EXPECT_DOUBLE_EQ(errori_conduzione, 10);
}

}  // namespace
}  // namespace vardomix::prova_e444r_moto
