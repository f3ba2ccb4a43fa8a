// The E.444R's compressed air: the governor of the main compressors, the safety valve, the
// first-raising reservoir.
#include <gtest/gtest.h>

#include "tests/vehicles/e444r_prova.h"
#include "tests/vehicles/stallo_aria.h"
#include "vehicles/e444r/compressori_e444r.h"
#include "vehicles/e444r/freno_e444r.h"
#include "vehicles/e444r/volumi_aria_e444r.h"

namespace vardomix::prova_e444r_aria {
namespace {

using namespace prova_e444r;

void serbatoi_a(double pressione) {
  pressione_serbatoi_principali = pressione;
  aria_serbatoi_principali = (pressione + 1) * volume_serbatoi_principali;
}

TEST(E444rAria, RegolatoreDeiCompressori) {
  struct caso {
    double pressione;
    int32_t in_moto_prima;
    int32_t banco;
    int32_t cd;
    int32_t in_moto_dopo;
  };
  for (const caso c : {caso{8.3, 0, 4, 0, 1},   // cut-in below 8.4 bar
                       caso{9.0, 0, 4, 0, 0},   // between the thresholds the state stays
                       caso{9.0, 1, 4, 0, 1},
                       caso{9.6, 1, 4, 0, 0},   // cut-out above 9.5 bar
                       caso{9.6, 1, 4, 1, 1},   // CD runs them whatever the pressure
                       caso{8.0, 0, 3, 1, 0},   // never with the desk not ready
                       caso{8.0, 1, 2, 0, 0}}) {
    prepara(400);
    serbatoi_a(c.pressione);
    compressore_in_moto = c.in_moto_prima;
    stato_banco = c.banco;
    interruttore_cd = c.cd;
    passo_tempo = 0.05;
    e444r_compressore();
    EXPECT_EQ(compressore_in_moto, c.in_moto_dopo) << c.pressione << " bar, desk " << c.banco << ", CD " << c.cd;
  }
}

TEST(E444rAria, ConCdInseritoLaValvolaDiSicurezzaTieneISerbatoi) {
  prepara(400);
  serbatoi_a(9.0);
  interruttore_cd = 1;
  errori_conduzione = 0;
  double errori_prima = 0;
  for (int i = 0; i < 6000; ++i) {
    passo_tempo = 0.1;
    if (i == 5000) errori_prima = errori_conduzione;
    e444r_compressore();
  }
  // Release (p − 9.8) × 100 + 21 equals the delivery 42 × 50 / (p + 50).
  EXPECT_NEAR(pressione_serbatoi_principali, 9.94, 0.01);
  EXPECT_EQ(valvola_sicurezza_aperta, 1);
  EXPECT_NEAR(errori_conduzione - errori_prima, 100.0, 0.2);  // one per second while open
}

TEST(E444rAria, IlSerbatoioPrimoAlzamentoSiRiempieDaiPrincipali) {
  prepara(400);
  serbatoi_a(5.0);
  aria_serbatoio_primo_alzamento = (2.0 + 1) * volume_serbatoio_primo_alzamento;
  passo_tempo = 0.05;
  e444r_compressore_primo_alzamento();
  const double pieno = aria_serbatoio_primo_alzamento;
  e444r_compressore_primo_alzamento();
  // Topped up at once to the main reservoirs' 5 bar; the pressure follows a frame later, less
  // what its leak and the pantograph cylinder took meanwhile.
  EXPECT_NEAR(pieno, 6.0, 0.05);
  EXPECT_NEAR(pressione_primo_alzamento, 5.0, 0.05);
  // Its own compressor does nothing at 10 V or less of service voltage.
  serbatoi_a(0);
  interruttore_primo_alzamento = 1;
  tensione_batterie_servizi = 10;
  e444r_compressore_primo_alzamento();
  EXPECT_EQ(stato_compressore_primo_alzamento, 0);
}

// A stall of the machine (one frame of 14 s) in emergency, recharging an empty pipe or under the
// cab signal's venting leaves the air where 1,000 frames of 14 ms leave it, and the train
// recharges alike in the minute after.
TEST(E444rAria, UnoStalloLasciaLAriaDoveLaLascianoIPassiBrevi) {
  prova_stallo::confronta_stallo({[] { prepara(400); }, &e444r_aria_volume_a, &e444r_aria_volume_b, [] {
                                    e444r_compressore();
                                    e444r_freno_pneumatico();
                                  }});
}

}  // namespace
}  // namespace vardomix::prova_e444r_aria
