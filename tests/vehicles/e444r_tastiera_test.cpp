// The E.444R's key handlers and the further-controls panel: every matching binding acts,
// releases end held commands whatever the modifiers, the desk key, the panel-only keys, the
// braked-mass selector and the strict click areas of the panel.
#include <gtest/gtest.h>

#include <vector>

#include "frame/tasti.h"
#include "tests/vehicles/e444r_prova.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/tastiera_e444r.h"

namespace vardomix::prova_e444r_tastiera {
namespace {

using namespace prova_e444r;

// Keys of the test: one distinct virtual-key code per command.
enum : int16_t {
  K_T1 = 65, K_CC, K_FARI, K_ZERO, K_DUE, K_QUATTRO, K_AVANTI, K_SABBIA, K_PMF, K_BATTERIA, K_FRENO_MENO, K_REG_SU
};

class E444rTastiera : public ::testing::Test {
 protected:
  void SetUp() override {
    prepara(400);
    azzera_tasti();
    aggiungi_tasto(tasto_interruttore_t1, 0, K_T1);
    aggiungi_tasto(tasto_interruttore_cc, 0, K_CC);
    aggiungi_tasto(tasto_fari_bassi, 0, K_FARI);
    aggiungi_tasto(tasto_combinazione_zero, 0, K_ZERO);
    aggiungi_tasto(tasto_combinazione_2, 0, K_DUE);
    aggiungi_tasto(tasto_combinazione_4, 0, K_QUATTRO);
    aggiungi_tasto(tasto_invertitore_avanti, 0, K_AVANTI);
    aggiungi_tasto(tasto_sabbiere, 0, K_SABBIA);
    aggiungi_tasto(tasto_selettore_pmf, 0, K_PMF);
    aggiungi_tasto(tasto_bipolare, 0, K_BATTERIA);
    aggiungi_tasto(tasto_freno_continuo_meno, 1, K_FRENO_MENO);  // Shift + key
    aggiungi_tasto(tasto_regolazione_su, 0, K_REG_SU);
    aggiungi_tasto(tasto_fari_alti, 0, K_REG_SU);  // one key, two commands
    e444r_pannello_visibile(false);
    layout_banco_completo = -1;
  }
  void TearDown() override {
    azzera_tasti();
    e444r_pannello_visibile(false);
  }
  static void premi(int16_t k, int16_t shift = 0) { e444r_tasto_premuto(k, shift); }
  static void rilascia(int16_t k, int16_t shift = 0) { e444r_tasto_rilasciato(k, shift); }
};

TEST_F(E444rTastiera, SenzaChiaveIPantografiSiAbbassanoMaNonSiAlzano) {
  struct caso {
    int32_t chiave;
    int32_t prima;
    int32_t dopo;
  };
  for (const caso c : {caso{0, 1, 0}, caso{0, 0, 0}, caso{1, 0, 1}, caso{1, 1, 0}}) {
    chiave_banco = c.chiave;
    interruttore_t1 = c.prima;
    premi(K_T1);
    EXPECT_EQ(interruttore_t1, c.dopo) << c.chiave << c.prima;
  }
  chiave_banco = 0;
  const int32_t cc = interruttore_cc;
  const int32_t fari = interruttore_fari_bassi;
  premi(K_CC);
  premi(K_FARI);
  EXPECT_EQ(interruttore_cc, cc == 0 ? 1 : 0);
  EXPECT_EQ(interruttore_fari_bassi, fari == 0 ? 1 : 0);
}

TEST_F(E444rTastiera, CombinatoreEInvertitore) {
  // The combination keys need a direction; the reverser keys need the combinator at rest.
  senso_marcia = 0;
  premi(K_DUE);
  EXPECT_EQ(combinazione_richiesta, 0);
  premi(K_AVANTI);
  EXPECT_EQ(comando_invertitore, 1);

  senso_marcia = 1;
  comando_invertitore = 0;
  premi(K_QUATTRO);
  EXPECT_EQ(combinazione_richiesta, 4);
  premi(K_AVANTI);
  EXPECT_EQ(comando_invertitore, 0);  // a combinator position is asked for

  combinazione = 4;
  premi(K_ZERO);
  EXPECT_EQ(combinazione_richiesta, 3);  // out of parallel through the transition
  combinazione = 2;
  premi(K_ZERO);
  EXPECT_EQ(combinazione_richiesta, 0);

  tacca = 5;
  premi(K_AVANTI);
  EXPECT_EQ(comando_invertitore, 0);  // a notch is taken
}

TEST_F(E444rTastiera, RilasciEComandiTenuti) {
  // A release ends the command whatever modifier is held.
  premi(K_FRENO_MENO, 0);
  EXPECT_EQ(velocita_leva_freno_continuo, 0);  // the binding wants Shift
  premi(K_FRENO_MENO, 1);
  EXPECT_EQ(velocita_leva_freno_continuo, -80);
  EXPECT_EQ(pressione_rubinetto_freno_presa, -1000000);
  rilascia(K_FRENO_MENO, 0);
  EXPECT_EQ(velocita_leva_freno_continuo, 0);

  // One key bound to two commands does both.
  const int32_t fari = interruttore_fari_alti;
  premi(K_REG_SU);
  EXPECT_DOUBLE_EQ(velocita_leva_regolazione, 0.64);
  EXPECT_EQ(interruttore_fari_alti, fari == 0 ? 1 : 0);
  rilascia(K_REG_SU);
  EXPECT_DOUBLE_EQ(velocita_leva_regolazione, 0);

  // Releasing the sanding key leaves a mouse hold alone.
  sabbiere = 2;
  rilascia(K_SABBIA);
  EXPECT_EQ(sabbiere, 2);
  sabbiere = 0;
  premi(K_SABBIA);
  EXPECT_EQ(sabbiere, 1);
  rilascia(K_SABBIA);
  EXPECT_EQ(sabbiere, 0);
}

TEST_F(E444rTastiera, SelettorePmfSpazzaAncheAPannelloChiuso) {
  posizione_selettore_pmf = {100, 120};
  velocita_massima_treno = 105;
  e444r.pmf_crescente = 0;
  std::vector<int32_t> visti;
  for (int i = 0; i < 8; ++i) {
    premi(K_PMF);
    visti.push_back(velocita_massima_treno);
  }
  EXPECT_EQ(visti, (std::vector<int32_t>{125, 130, 135, 130, 125, 105, 125, 130}));
  EXPECT_EQ(codice_rs_limite, -1);
  posizione_selettore_pmf = {0, 0};
}

TEST_F(E444rTastiera, ITastiDelPannelloAgisconoSoloAPannelloAperto) {
  batterie_inserite = 1;
  premi(K_BATTERIA);
  EXPECT_EQ(batterie_inserite, 1);
  e444r_mostra_altri_comandi();
  ASSERT_TRUE(e444r_pannello_visibile());
  premi(K_BATTERIA);
  EXPECT_EQ(batterie_inserite, 0);
  e444r_mostra_altri_comandi();
  EXPECT_FALSE(e444r_pannello_visibile());
  // The physical desk's layout has no panel.
  layout_banco_completo = 0;
  e444r_mostra_altri_comandi();
  EXPECT_FALSE(e444r_pannello_visibile());
}

TEST_F(E444rTastiera, AreeDelPannelloConLimitiStretti) {
  posizione_bipolare = {200, 100};  // box 196 < x < 260, 96 < y < 160
  posizione_freno_a_mano = {400, 300};
  struct caso {
    double x, y;
    bool commuta;
  };
  for (const caso c : {caso{197, 97, true}, caso{196, 120, false}, caso{259, 159, true}, caso{260, 120, false}}) {
    batterie_inserite = 0;
    e444r_clic_altri_comandi(c.x, c.y);
    EXPECT_EQ(batterie_inserite, c.commuta ? 1 : 0) << c.x << "," << c.y;
  }
  e444r_clic_altri_comandi(460, 300);
  EXPECT_EQ(verso_freno_a_mano, 1);
  e444r_clic_altri_comandi(340, 320);
  EXPECT_EQ(verso_freno_a_mano, -1);
  e444r_clic_altri_comandi(420, 300);  // inside the hub: no turn
  EXPECT_EQ(verso_freno_a_mano, -1);
  posizione_bipolare = {0, 0};
  posizione_freno_a_mano = {0, 0};
}

}  // namespace
}  // namespace vardomix::prova_e444r_tastiera
