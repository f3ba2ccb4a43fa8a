// The E.646's wheel slip (slip tendency, effort cut of the super-parallel grouping) and the
// starting resistors' heat with its penalties and run end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/slittamento_e646.h"
#include "vehicles/e646/stato_e646.h"

namespace vardomix::prova_e646_slittamento {
namespace {

constexpr double limite = 100000;  // N

void sforzo(double rapporto) {
  forza_frenante_locomotiva = 0;
  limite_aderenza = limite;
  forza_trazione = rapporto * limite;
}

TEST(SlittamentoE646, GradoEAccumuloAttornoAlLimite) {
  passo_tempo = 0.1;
  accumulo_slittamento = 0;
  sforzo(1.05);
  EXPECT_EQ(e646_accumulo_slittamento(), 1);
  sforzo(1.25);
  EXPECT_EQ(e646_accumulo_slittamento(), 3);
  EXPECT_DOUBLE_EQ(accumulo_slittamento, 0);
  sforzo(1.0);  // at the limit: no grade, 3 per second
  EXPECT_EQ(e646_accumulo_slittamento(), 0);
  EXPECT_NEAR(accumulo_slittamento, 0.3, 1e-9);
  sforzo(0.9);  // exactly 0.9 L: nothing
  EXPECT_EQ(e646_accumulo_slittamento(), 0);
  EXPECT_NEAR(accumulo_slittamento, 0.3, 1e-9);
  // Past 30 the tendency fires once and starts again.
  accumulo_slittamento = 30.5;
  sforzo(0.95);
  EXPECT_EQ(e646_accumulo_slittamento(), 1);
  EXPECT_NEAR(accumulo_slittamento, 0.2, 1e-9);
}

TEST(SlittamentoE646, SuperParalleloAssiDueECinqueAlPavimento) {
  struct caso {
    std::vector<int> assi;
    double quota_rimasta;  // of F
  };
  const caso casi[] = {{{2, 5}, 0.4}, {{1, 2, 5}, 1 - 3.5999999999999996 / 6}, {{1}, 1 - 0.9 / 6}};
  for (const caso& c : casi) {
    assi_slittanti.fill(0);
    for (int k : c.assi) assi_slittanti[size_t(k)] = 1;
    assi_slittanti[0] = int32_t(c.assi.size());
    durate_slittamento[0] = 50000;
    passo_tempo = 0.02;
    trazione_inserita = 1;
    corrente_amperometro = 500;
    velocita_treno = 10;
    forza_frenante_locomotiva = 0;
    limite_aderenza = 300000;  // far below the limit: no new axle
    forza_trazione = 120000;
    e646_slittamento_variante_6();
    EXPECT_NEAR(forza_trazione, 120000 * c.quota_rimasta, 1e-6) << c.assi.size() << " assi";
    EXPECT_GT(durate_slittamento[0], 0);
  }
  // The reset clears the slip and asks for the ammeter again.
  e646_azzera_slittamento();
  EXPECT_EQ(assi_slittanti[2], 0);
  EXPECT_EQ(durate_slittamento[0], 0);
  EXPECT_EQ(corrente_amperometro_precedente, -10);
}

class ReostatoE646 : public ::testing::Test {
 protected:
  void SetUp() override {
    imposta_risposta_finestre([this](const std::string& p, int, const std::string&) {
      domande.push_back(p);
      return 6;  // yes: the scenario again
    });
    passo_tempo = 1;
    corrente_motori = 50;  // h = 0 without charging
    batterie_in_carica = 0;
    tacca = 10;
    errori_conduzione = 0;
  }
  void TearDown() override { imposta_risposta_finestre(nullptr); }
  std::vector<std::string> domande;
};

TEST_F(ReostatoE646, SogliePenalitaEFineCorsa) {
  tacca = 32;  // group 2 cools 1 °C/s, group 4 0.8 °C/s on a running notch
  temperatura_reostato_2 = 551;
  temperatura_reostato_4 = 450.8;
  e646_temperature_reostato();
  EXPECT_DOUBLE_EQ(temperatura_reostato_2, 550);
  EXPECT_NEAR(temperatura_reostato_4, 450, 1e-9);
  EXPECT_NEAR(errori_conduzione, 0.5, 1e-9);  // exactly 550: 0.5/s; exactly 450: nothing
  EXPECT_TRUE(domande.empty());

  tacca = 10;  // h = 0: no change
  temperatura_reostato_2 = 800;
  e646_temperature_reostato();
  EXPECT_TRUE(domande.empty());  // exactly 800 does not end the run
  corrente_motori = 51;          // h = 1: group 2 rises 0.02 °C/s
  e646_temperature_reostato();
  EXPECT_EQ(domande.size(), 1u);
}

TEST_F(ReostatoE646, RiscaldamentoERaffreddamento) {
  corrente_motori = 800;
  temperatura_reostato_2 = temperatura_reostato_4 = 100;
  e646_temperature_reostato();
  EXPECT_NEAR(temperatura_reostato_2, 115, 1e-9);
  EXPECT_NEAR(temperatura_reostato_4, 106, 1e-9);
  tacca = 0;
  corrente_motori = 0;
  batterie_in_carica = 1;  // h = −130
  temperatura_reostato_2 = temperatura_reostato_4 = 20.5;
  e646_temperature_reostato();
  EXPECT_EQ(temperatura_reostato_2, 20);  // never below 20 °C
  EXPECT_EQ(temperatura_reostato_4, 20);
}

}  // namespace
}  // namespace vardomix::prova_e646_slittamento
