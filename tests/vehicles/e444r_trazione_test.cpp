// The E.444R's traction circuit: notch-1 current, the notching automaton under the set
// current, the minimum notching interval and the step into parallel at standstill.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/vehicles/e444r_prova.h"
#include "vehicles/e444r/circuito_trazione_e444r.h"

namespace vardomix::prova_e444r_trazione {
namespace {

using namespace prova_e444r;

// The locomotive standing held by its straight-air brake, reverser forward, starting
// current set by the lever.
void pronta_in_avanti(double corrente) {
  prepara(400);
  leva_freno_moderabile = 1.0;
  comando_cilindri_locomotiva = 0.6;
  leva_regolazione_avviamento = (corrente - 300) / 700;
  comando_invertitore = 1;
  per(1.0);
  ASSERT_EQ(senso_marcia, 1);
}

TEST(E444rTrazione, CorrenteDellaPrimaTaccaDallaTensioneDiLinea) {
  // The series start closes the contactors on notch 1: 3600 V / 7.265 ohm with the train
  // standing (field weakening, withdrawn one step per 0.8 s, holds the notch meanwhile).
  pronta_in_avanti(1000);
  combinazione_richiesta = 2;
  int frame = 0;
  while (!(trazione_inserita == 1 && tacca == 1) && frame++ < 100) fotogramma();
  fotogramma();
  EXPECT_EQ(tacca, 1);
  EXPECT_NEAR(corrente_motori, 3600 / 7.265, 0.1);

  // The same notch at other voltages and speeds: the back-EMF adds 0.15 × (R(1) − R(45)) × u
  // ohm, u being the speed scaled by √(3600 / V).
  struct caso {
    double tensione;
    double velocita;
  };
  for (const caso c : {caso{3600, 0}, caso{3000, 0}, caso{2000, 0}, caso{3600, 2}, caso{2500, 2}}) {
    tensione_linea = c.tensione;
    velocita_treno = c.velocita;
    tacca = 1;
    trazione_inserita = 1;
    indebolimento_campo = 0;
    tempo_ultima_tacca = 0;
    e444r_trazione();
    const double u = c.velocita * std::sqrt(3600 / c.tensione);
    const double r = 7.265 + 0.15 * (7.265 - 0.633) * u + 0.0013 * u * u * u;
    EXPECT_NEAR(corrente_motori, c.tensione / r, 1e-9) << c.tensione << " V, " << c.velocita << " m/s";
  }
}

TEST(E444rTrazione, LeTaccheSalgonoSoloSottoLaCorrenteImpostata) {
  struct caso {
    double corrente_impostata;
    int32_t tacca_finale;  // the first notch whose current at standstill exceeds the setting
  };
  for (const caso c : {caso{310, 1}, caso{600, 2}, caso{700, 3}, caso{1000, 6}}) {
    pronta_in_avanti(c.corrente_impostata);
    combinazione_richiesta = 2;
    std::vector<double> istanti;
    int32_t ultima = tacca;
    for (int i = 0; i < 300; ++i) {
      fotogramma();
      if (tacca != ultima && tacca > 1) istanti.push_back(ora_simulata);
      ultima = tacca;
    }
    EXPECT_EQ(tacca, c.tacca_finale) << c.corrente_impostata;
    EXPECT_DOUBLE_EQ(velocita_treno, 0);
    for (size_t k = 1; k < istanti.size(); ++k)
      EXPECT_GE(istanti[k] - istanti[k - 1], intervallo_minimo_tacche - 1e-9);
  }
}

TEST(E444rTrazione, PassaggioInParalleloTroppoLentoContaErrori) {
  struct caso {
    double voltmetro;  // V
    double kmh;
    double errori;     // 3 per km/h below round((V − 2500) / 100 + 60), within 60…80
  };
  for (const caso c : {caso{3600, 0, 213}, caso{3600, 50, 63}, caso{3600, 71, 0}, caso{3000, 0, 195},
                       caso{4800, 0, 240}}) {
    prepara(400);
    // At notch 49, combinator in parallel, a low catenary voltage keeps the current under
    // the setting so that the automaton may step; the voltmeter shows the test's value.
    interruttore_t1 = 0;
    tensione_linea = 200;
    tensione_voltmetro = c.voltmetro;
    senso_marcia = 1;
    combinazione = 4;
    combinazione_richiesta = 4;
    combinazione_effettiva_precedente = 4;
    trazione_inserita = 1;
    trazione_esclusa = 0;
    tacca = 49;
    indebolimento_campo = 0;
    corrente_regolazione = 1000;
    tempo_ultima_tacca = 1;
    richiesta_tacca_precedente = 0;
    velocita_treno = c.kmh / 3.6;
    errori_conduzione = 0;
    passo_tempo = 0.05;
    e444r_trazione();
    EXPECT_EQ(tacca, 50);
    EXPECT_DOUBLE_EQ(errori_conduzione, c.errori) << c.voltmetro << " V " << c.kmh << " km/h";
  }
}

TEST(E444rTrazione, RichiestaDelParalleloMuoveLaLevaPer083Secondi) {
  pronta_in_avanti(300);
  combinazione_richiesta = 4;
  double tempo = 0;
  while (combinazione == 0 && tempo < 2) {
    fotogramma(0.01);
    tempo += 0.01;
  }
  EXPECT_NEAR(tempo, 1.0 / 1.2, 0.02);
  EXPECT_EQ(combinazione, 4);
}

TEST(E444rTrazione, ReleDiMassimaAllaTaccaCinquantaTerminaLaCorsa) {
  prepara(400);
  e444r.motivo_fine_corsa = 0;
  tacca = 50;
  corrente_motori = 1500;
  rele_massima_intervenuto = 0;
  e444r_messaggio_tacca_50();
  EXPECT_EQ(e444r.motivo_fine_corsa, 62);
  tacca = 30;
  errori_conduzione = 0;
  e444r_messaggio_tacca_50();
  EXPECT_EQ(rele_massima_intervenuto, 1);
  EXPECT_DOUBLE_EQ(errori_conduzione, 50);
}

}  // namespace
}  // namespace vardomix::prova_e444r_trazione
