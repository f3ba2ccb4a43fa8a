// The ALe 642's models one at a time: the air brake in the running position, the set current
// of the master controller, the free handles settling, adhesion and the slip episodes, the stop
// evaluation, the stabling task, and the guards against a zero or negative divisor.
#include <gtest/gtest.h>

#include <cmath>

#include "scenario/stato_scenario.h"
#include "tests/vehicles/ale642_prova.h"
#include "vehicles/ale642/stazionamento_ale642.h"

namespace vardomix {
namespace {

using namespace prova_ale642;

TEST(Ale642Freno, PosizioneDiMarciaSenzaForza) {
  prepara();
  pressione_rubinetto_freno = 5.1;
  pressione_moderabile = 0;
  // Main reservoirs held at 9 bar, pipe and volume b empty, control reservoir at 5 bar.
  ale642_aria_volume_a(-aria_condotta + volume_condotta);
  ale642_aria_volume_b(-aria_volume_b + capacita_volume_b);
  pressione_barilotto = 0;
  pressione_serbatoio_comando = 5;
  passo_tempo = 0.05;
  for (int i = 0; i < 2400; ++i) {
    aria_serbatoi_principali = 10 * volume_serbatoi_principali;
    pressione_serbatoi_principali = 9;
    ale642_freno_pneumatico();
  }
  EXPECT_DOUBLE_EQ(pressione_cilindri_richiesta, 5.0);
  EXPECT_NEAR(pressione_barilotto, 5.0, 1e-6);
  EXPECT_NEAR(pressione_condotta, 5.0, 1e-3);
  EXPECT_NEAR(pressione_volume_b, 5.0, 1e-3);
  EXPECT_EQ(forza_frenante, 0);
  EXPECT_EQ(lavoro_frenatura, 0);
}

TEST(Ale642Freno, MassaFrenataMinoreDellaQuotaElettrica) {
  // A braked mass smaller than what the electric brake takes off leaves no blend to divide by.
  prepara();
  massa_frenata_treno = 10000;
  frenatura_elettrica_attiva = 1;
  pressione_rubinetto_freno = 3.5;
  passo_tempo = 0.05;
  for (int i = 0; i < 200; ++i) ale642_freno_pneumatico();
  EXPECT_TRUE(std::isfinite(forza_frenante));
  EXPECT_TRUE(std::isfinite(forza_frenante_fissa));
  EXPECT_TRUE(std::isfinite(forza_frenante_variabile));
  EXPECT_GE(forza_frenante, 0);
}

TEST(Ale642Trazione, CorrenteImpostataDalManipolatore) {
  struct caso {
    double leva;
    int32_t selettore;
    double kmh;
    int32_t contattori;
    double ampere;
  };
  for (const caso c : {caso{1.0, 0, 0, 1, 200}, caso{1.0, 0, 4, 1, 220}, caso{1.0, 0, 60, 1, 220},
                       caso{1.0, 3, 0, 1, 280}, caso{1.0, 3, 4, 1, 325}, caso{1.0, 2, 2, 1, 265},
                       caso{0.16, 3, 10, 0, 70}, caso{0.1, 3, 10, 1, 70 - 0.06 * 255 / 0.84},
                       caso{0.1, 3, 10, 0, 0}, caso{0.069, 3, 10, 1, 0}}) {
    EXPECT_NEAR(ale642_corrente_impostata(c.leva, c.selettore, c.kmh, c.contattori), c.ampere, 1e-9)
        << c.leva << " " << c.selettore << " " << c.kmh;
  }
}

TEST(Ale642Trazione, GruppiMotoriMaiNegativi) {
  // No motor coach in the lists and a cut-out asked: no effort, never a reversed one.
  prepara();
  liste_carrelli(0);
  selettore_esclusione_motori = 2;
  senso_marcia = comando_invertitore = 1;
  leva_invertitore = 1;
  pressione_rubinetto_freno = 5.1;
  leva_coppia_manuale = 1;
  velocita_leva_coppia_manuale = 0;
  for (int i = 0; i < 40; ++i) {
    fotogramma(0.05);
    EXPECT_GE(forza_trazione, 0);
  }
  EXPECT_EQ(numero_motrici, 0);
  EXPECT_EQ(forza_trazione, 0);
}

TEST(Ale642Leve, RubinettoLasciatoSopraLaMarcia) {
  struct caso {
    double regime, da, dopo_1s;
  };
  for (const caso c : {caso{0.2, 5.15, 5.1}, caso{0.2, 5.25, 5.25}, caso{0.26, 5.25, 5.1}, caso{0, 5.15, 5.15}}) {
    prepara();
    regime_freno = c.regime;
    pressione_rubinetto_freno = c.da;
    velocita_leva_freno_continuo = 0;
    passo_tempo = 0.01;
    ale642_leve();
    ale642_leve();
    ale642_leve();
    ale642_leve();
    ale642_leve();
    if (c.da == 5.15 && c.regime == 0.2) EXPECT_GT(pressione_rubinetto_freno, 5.1);  // not there after 0.05 s
    for (int i = 0; i < 95; ++i) ale642_leve();
    EXPECT_NEAR(pressione_rubinetto_freno, c.dopo_1s, 1e-9) << c.regime << " " << c.da;
  }
  // 0.05 bar at 0.8 bar/s: there in about 0.06 s.
  prepara();
  pressione_rubinetto_freno = 5.15;
  passo_tempo = 0.0625;
  ale642_leve();
  EXPECT_NEAR(pressione_rubinetto_freno, 5.1, 1e-9);
}

TEST(Ale642Leve, ManipolatoreLasciatoSottoLaPrimaPosizione) {
  for (const auto [da, poi] : {std::pair{0.07, 0.0}, {0.09, 0.16}, {0.3, 0.3}}) {
    prepara();
    leva_coppia_manuale = da;
    velocita_leva_coppia_manuale = 0;
    passo_tempo = 0.05;
    for (int i = 0; i < 40; ++i) ale642_leve();
    EXPECT_NEAR(leva_coppia_manuale, poi, 1e-9) << da;
  }
}

TEST(Ale642Aderenza, LimiteDallaCellaSottoIlTreno) {
  prepara();
  for (const auto [byte, limite] : {std::pair{80, 120000.0}, {0, 0.0}, {100, 150000.0}}) {
    segmenti_linea[20].aderenza = static_cast<uint8_t>(byte);
    posizione_treno_intera = 1000;
    passo_tempo = 0.05;
    ale642_aderenza();
    EXPECT_DOUBLE_EQ(limite_aderenza, limite) << byte;
  }
  // Beyond the end of the table the line counts as full adhesion (no read outside it).
  posizione_treno_intera = 50 * (numero_tratti_linea + 20);
  ale642_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 150000);
  posizione_treno_intera = -500;
  ale642_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 150000);
}

TEST(Ale642Aderenza, UnoSlittamentoDuraCinqueSecondi) {
  prepara();
  posizione_treno_intera = 1000;
  segmenti_linea[20].aderenza = 10;  // 15 kN
  forza_trazione_motrice = 50000;
  forza_frenante_motrici = 0;
  errori_conduzione = 0;
  passo_tempo = 0.125;  // exact in binary: the frames add up to 5 s exactly
  ale642_aderenza();
  ASSERT_EQ(assi_slittanti[0], 1);
  forza_trazione_motrice = 0;  // the effort is gone: the episode still runs its 5 s
  int quadri = 1;
  while (tempi_slittamento[1] > 0 && quadri < 100) {
    EXPECT_EQ(assi_slittanti[0], 1);
    ale642_aderenza();
    ++quadri;
  }
  EXPECT_EQ(quadri, 40);
  // One driving error per second of the 5 s, counted after each frame's step: the frame that
  // starts the episode already takes its time off.
  EXPECT_DOUBLE_EQ(errori_conduzione, 5 - 0.125);
  EXPECT_EQ(assi_slittanti[0], 0);
  EXPECT_EQ(assi_slittanti[3], 0);

  // A frame longer than what is left ends the episode at 0, lamps off in that frame.
  tempi_slittamento[1] = 0.2;
  assi_slittanti[0] = assi_slittanti[2] = assi_slittanti[3] = 1;
  passo_tempo = 0.3;
  ale642_aderenza();
  EXPECT_EQ(tempi_slittamento[1], 0);
  EXPECT_EQ(assi_slittanti[0] + assi_slittanti[2] + assi_slittanti[3], 0);
}

TEST(Ale642Fermata, ArrestoBruscoConViaggiatori) {
  prepara();
  servizio_viaggiatori = 2;
  stato_taglio = 0;
  penalita_servizio = 0;
  lavoro_frenatura = 0;
  // 0.5 m/s² from the train's brake force.
  forza_frenante = 0.5 * massa_treno / (0.7 * quota_massa_frenata_ft + 0.85);
  ale642_valuta_fermata();
  EXPECT_NEAR(penalita_servizio, 10, 1e-9);
  EXPECT_NEAR(penalita_arresto_brusco, 10, 1e-9);
}

TEST(Ale642Stazionamento, FrenoAManoAlmenoNoveDecimi) {
  for (const auto [freno, completo] : {std::pair{0.89, false}, {0.9, true}}) {
    prepara();
    interruttore_gs = interruttore_t1 = interruttore_t2 = 0;
    pressione_rubinetto_freno = 3.0;
    ale642_aria_volume_a(-aria_condotta + 2 * volume_condotta);  // 1 bar
    batterie_inserite = 0;
    freno_a_mano = freno;
    tempo_fine_scenario = 0;
    stato_ale642.tempo_stazionamento = 0;
    passo_tempo = 0.125;
    for (int i = 0; i < 32; ++i) ale642_verifica_stazionamento();
    EXPECT_EQ(tempo_fine_scenario, 0) << freno;  // 4 s are not more than 4 s
    ale642_verifica_stazionamento();
    EXPECT_EQ(tempo_fine_scenario, completo ? 1.0 : 0) << freno;
  }
}

}  // namespace
}  // namespace vardomix
