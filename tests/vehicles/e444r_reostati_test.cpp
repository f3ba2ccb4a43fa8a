// The starting-resistor temperatures of the E.444R: heating by the notch in circuit, driving
// errors when hot, the end of the run above 800 degrees.
#include <gtest/gtest.h>

#include "tests/vehicles/e444r_prova.h"

namespace vardomix::prova_e444r_reostati {
namespace {

using namespace prova_e444r;

void tutti_i_gruppi(double t) {
  temperatura_reostato_1 = temperatura_reostato_2 = temperatura_reostato_3 = temperatura_reostato_4 = t;
}

TEST(E444rReostati, RiscaldamentoDellaPrimaTacca) {
  prepara(400);
  tutti_i_gruppi(20);
  tacca = 1;
  corrente_motori = 496;
  for (int i = 0; i < 100; ++i) {
    passo_tempo = 0.01;
    e444r_temperature_reostato();
  }
  // 496² × (R(2) − R(3)) / 4186 / 0.12 / 45 ≈ 13 degrees per second.
  EXPECT_NEAR(temperatura_reostato_1 - 20, 496.0 * 496 * 1.208 / 4186 / 0.12 / 45, 0.3);
  EXPECT_GT(temperatura_reostato_2, 20);
  // At full series and full parallel no group is in circuit.
  for (int32_t n : {45, 70}) {
    tutti_i_gruppi(100);
    tacca = n;
    passo_tempo = 1;
    e444r_temperature_reostato();
    EXPECT_LT(temperatura_reostato_1, 100) << n;
    EXPECT_LT(temperatura_reostato_4, 100) << n;
  }
}

TEST(E444rReostati, ErroriETerminazionePerSurriscaldamento) {
  struct caso {
    double temperatura;
    double errori_al_secondo;
    bool fine_corsa;
  };
  for (const caso c : {caso{400, 0, false}, caso{500, 0.5, false}, caso{600, 1, false}, caso{799, 1, false},
                       caso{801, 0, true}}) {
    prepara(400);
    temperatura_reostato_1 = c.temperatura;
    tacca = 0;
    corrente_motori = 0;
    errori_conduzione = 0;
    e444r.motivo_fine_corsa = 0;
    passo_tempo = 0.01;  // cooling stays under a degree
    e444r_temperature_reostato();
    EXPECT_NEAR(errori_conduzione, c.errori_al_secondo * 0.01, 1e-12) << c.temperatura;
    EXPECT_EQ(e444r.motivo_fine_corsa, c.fine_corsa ? 82 : 0) << c.temperatura;
  }
}

TEST(E444rReostati, VentilatoriConBancoPronto) {
  prepara(400);
  tutti_i_gruppi(20);
  interruttore_vr = 1;
  passo_tempo = 0.05;
  e444r_temperature_reostato();
  EXPECT_EQ(stato_ventilatori_reostato, 1);
  // Needed (a notch taken at low speed) with the desk not ready: the lamp blinks.
  stato_banco = 3;
  tacca = 1;
  e444r_temperature_reostato();
  EXPECT_EQ(stato_ventilatori_reostato, 2);
}

}  // namespace
}  // namespace vardomix::prova_e444r_reostati
