// The E.646's models on the test line: notches and the combination drum, the air supply and
// the pantographs' raise, the traction circuit through a grouping transition, running
// resistance, adhesion with the sanders, the automatic brake.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/form2.h"
#include "tests/vehicles/e646_prova.h"
#include "tests/vehicles/stallo_aria.h"
#include "vehicles/e646/aderenza_e646.h"
#include "vehicles/e646/ausiliari_e646.h"
#include "vehicles/e646/freno_e646.h"
#include "vehicles/e646/slittamento_e646.h"

namespace vardomix::prova_e646_modelli {
namespace {

using namespace prova_e646;

TEST(E646Tacche, ManigliaTaccaEPosizioniDelCombinatore) {
  struct caso {
    double leva;
    int32_t tacca;
  };
  // The transition steps (raw 33, 45, 55) keep the notch below them.
  for (caso c : {caso{0, 0}, caso{1, 60}, caso{32 / 63.0, 32}, caso{33 / 63.0, 32}, caso{34 / 63.0, 33},
                 caso{45 / 63.0, 43}, caso{55 / 63.0, 52}}) {
    leva_roncola = c.leva;
    EXPECT_EQ(e646_tacca_roncola(), c.tacca) << c.leva;
  }
  for (auto [t, f] : {std::pair{32, 32 / 63.0}, {43, 44 / 63.0}, {52, 54 / 63.0}, {60, 1.0}}) {
    EXPECT_DOUBLE_EQ(e646_frazione_tacca(t), f) << t;
    leva_roncola = f;
    EXPECT_EQ(e646_tacca_roncola(), t);
  }
  EXPECT_EQ(e646_posizione_cem(2, 0), 9);
  EXPECT_EQ(e646_posizione_cem(2, 2), 37);
  EXPECT_EQ(e646_posizione_cem(0, 4), 53);
  EXPECT_EQ(e646_esclusione_cem(64), 4);
  EXPECT_EQ(e646_esclusione_cem(16), 0);
}

TEST(E646Tacche, IlCombinatoreIndietroDallaPrimaPosizioneVaAllUltimaEUnPassoPerPressione) {
  prepara();
  ASSERT_EQ(posizione_cem, 1);
  elettrovalvola_cem_sx = 1;
  fotogramma();
  EXPECT_EQ(posizione_cem, 64);
  EXPECT_EQ(cem_in_movimento, 1);
  // Held, the valve gives one step only.
  per(0.4);
  EXPECT_EQ(posizione_cem, 64);
  // Released, the drum turns back by itself 1.5 s after the step, one position per 300 ms,
  // through 1 (cut-out 4 read from 64: its series position is 53 … it runs down to it).
  elettrovalvola_cem_sx = 0;
  per(1.0);
  EXPECT_EQ(posizione_cem, 64);
  per(1.0);
  EXPECT_LT(posizione_cem, 64);
  EXPECT_EQ(motori_esclusi, 4);
}

TEST(E646Aria, RegolatoreDeiCompressoriTraOttoEQuattroENoveEMezzo) {
  prepara();
  ASSERT_EQ(ir_chiuso_sotto_tensione, 1);
  auto a_pressione = [](double p) {
    aria_serbatoi_principali = (p + 1) * volume_serbatoi_principali;
    pressione_serbatoi_principali = p;
    passo_tempo = 0.001;
    e646_compressore();
    return compressore_in_moto + compressore_2_in_moto;
  };
  EXPECT_EQ(a_pressione(8.39), 2);
  EXPECT_EQ(a_pressione(9.0), 2);  // between the two it keeps its state
  EXPECT_EQ(a_pressione(9.51), 0);
  EXPECT_EQ(a_pressione(9.0), 0);
  // A compressor whose switch is off never runs.
  pulsante_c2 = 0;
  EXPECT_EQ(a_pressione(8.0), 1);
}

TEST(E646Aria, AlzataDelPantografoSoloSopraQuattroBarEDiscesaSottoUnoEMezzo) {
  for (auto [p, alza] : {std::pair{4.0, false}, {4.01, true}}) {
    prepara();
    Form2.Timer_pantografo1s.Enabled(false);
    interruttore_t1 = 1;
    interruttore_t1_disegnato = 0;
    pressione_primo_alzamento = p;
    int32_t modo = 1;
    passo_tempo = 0.05;
    e646_pantografi_linea(modo);
    EXPECT_EQ(Form2.Timer_pantografo1s.Enabled(), alza) << p;
    if (alza) { EXPECT_EQ(Form2.Timer_pantografo1s.Interval(), 4000); }
  }
  prepara();
  pantografo_1_alzato = pantografo_2_alzato = 1;
  pressione_primo_alzamento = 1.49;
  int32_t modo = 1;
  e646_pantografi_linea(modo);
  EXPECT_EQ(pantografo_1_alzato + pantografo_2_alzato, 0);
  EXPECT_DOUBLE_EQ(tensione_linea, 0);
}

TEST(E646Trazione, TransizioneSerieSerieParalleloSulGradinoDueDelReostatoPerQuattroSecondi) {
  prepara();
  senso_marcia = 1;
  velocita_treno = 0;
  tacca = 33;
  trazione_esclusa = 0;
  passo_tempo = 0.05;
  auto passo = [] {
    tensione_linea = 3600;
    e646_trazione();
  };
  passo();
  EXPECT_EQ(aggruppamento_motori_richiesto, 1);
  EXPECT_EQ(aggruppamento_motori, 0);
  EXPECT_EQ(e646.trazione.tacca_reostato, 2);
  EXPECT_NEAR(corrente_motori, 3600 / (12.3375 + 0.5), 1e-9);
  orologio_prova_avanza(3900);
  passo();
  EXPECT_EQ(e646.trazione.tacca_reostato, 2);
  EXPECT_EQ(aggruppamento_motori, 0);
  orologio_prova_avanza(200);
  passo();  // the grouping takes effect; this frame's step stays as set
  EXPECT_EQ(aggruppamento_motori, 1);
  passo();
  EXPECT_EQ(e646.trazione.tacca_reostato, 33);
  EXPECT_NEAR(corrente_motori, 3600 / (3.8 + 0.5), 1e-9);
  // At a standstill that is beyond the series-parallel relay: the breaker opens.
  EXPECT_EQ(ir_chiuso, 0);
}

TEST(E646Trazione, CorrenteNegativaONonFinitaNonDaSforzo) {
  prepara();
  senso_marcia = 1;
  for (double i : {-5.0, 0.0, std::nan("")}) {
    corrente_motori = i;
    velocita_treno = 10;
    e646_moto();
    EXPECT_TRUE(std::isfinite(forza_trazione));
    EXPECT_DOUBLE_EQ(forza_trazione, 0) << i;
    EXPECT_TRUE(std::isfinite(velocita_treno));
  }
}

TEST(E646Moto, ResistenzaAlMotoDiQuattrocentoTonnellate) {
  prepara(400);
  velocita_treno = 0;
  e646_moto();
  EXPECT_NEAR(resistenza_avanzamento, 400000 / 70.0 + 500, 1e-9);  // ≈ 6214 N
  velocita_treno = 20;
  e646_moto();
  EXPECT_NEAR(resistenza_avanzamento, 12500, 1e-9);
}

TEST(E646Aderenza, LimiteConLeSabbiereDopoUnSecondo) {
  prepara();
  const size_t sezione = static_cast<size_t>(std::lround(posizione_treno_intera / 50.0));
  segmenti_linea[sezione].aderenza = 100;
  forza_frenante = 0;
  tempo_aderenza_aggiuntiva = 0;
  riserva_sabbia = 100;
  passo_tempo = 0.05;
  ora_simulata = 1000;
  sabbiere = 0;
  e646_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 300000);
  sabbiere = 1;
  ora_simulata = 1001;  // exactly 1 s of sanding
  e646_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 300000);
  ora_simulata = 1001.05;
  e646_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 375000);
  // Without sand the sanders do nothing.
  riserva_sabbia = 0;
  e646_aderenza();
  EXPECT_DOUBLE_EQ(limite_aderenza, 300000);
  // A cell without adhesion caps the effort at the braking force, with no division.
  segmenti_linea[sezione].aderenza = 0;
  forza_trazione = 50000;
  e646_aderenza();
  EXPECT_DOUBLE_EQ(forza_trazione, 0);
}

// Traction on a rail without grip is the deepest slip, not a ratio divided by zero: the grade
// must still make every slip routine start its axles (grades 1 to 3 are told apart).
TEST(E646Aderenza, SenzaAderenzaLoSlittamentoPiuProfondo) {
  struct caso {
    double limite, trazione;
  };
  for (const caso c : {caso{0, 50000}, caso{1e-300, 50000}, caso{300000, 1e12}}) {
    limite_aderenza = c.limite;
    forza_trazione = c.trazione;
    forza_frenante_locomotiva = 0;
    EXPECT_GE(e646_accumulo_slittamento(), 3) << c.limite << " " << c.trazione;
  }
  limite_aderenza = 300000;
  forza_trazione = 360000;  // a fifth over: two tenths, grade 3
  EXPECT_EQ(e646_accumulo_slittamento(), 3);
}

TEST(E646Aderenza, AsseSceltoTraQuelliAmmessi) {
  assi_slittanti.fill(0);
  std::array<int32_t, 7> ammessi{0, 0, 0, 0, 0, 1, 0};
  e646_scegli_asse_slittante_a(ammessi);
  EXPECT_EQ(assi_slittanti[5], 1);
  EXPECT_EQ(asse_slittante, 5);
  // Nothing allowed and free: nothing changes.
  e646_scegli_asse_slittante_a(ammessi);
  EXPECT_EQ(assi_slittanti[1] + assi_slittanti[2] + assi_slittanti[3] + assi_slittanti[4] + assi_slittanti[6], 0);
  // With motors 1-3 cut out only axles 3…6 slip, never beside a slipping neighbour.
  assi_slittanti.fill(0);
  motori_esclusi = 1;
  for (int i = 0; i < 6; ++i) e646_scegli_asse_slittante_c();
  EXPECT_EQ(assi_slittanti[1] + assi_slittanti[2], 0);
  // Neighbours within a bogie: 2 beside 1 and 3, 5 beside 4 and 6.
  EXPECT_FALSE(assi_slittanti[5] == 1 && (assi_slittanti[4] == 1 || assi_slittanti[6] == 1));
  EXPECT_FALSE(assi_slittanti[2] == 1 && assi_slittanti[3] == 1);
  EXPECT_GE(assi_slittanti[3] + assi_slittanti[4] + assi_slittanti[5] + assi_slittanti[6], 2);
  motori_esclusi = 0;
  assi_slittanti.fill(0);
}

TEST(E646Freno, BarilottoCalaAlPiuDiSetteDecimiAlSecondoEDomandaCappataAUnoVirgolaQuattro) {
  prepara();
  rs_frenatura = rs_sovravelocita = rs_scarica_iniziale = 0;
  pressione_rubinetto_freno = 3.5;
  velocita_leva_freno_continuo = 0;
  passo_tempo = 0.1;
  double prima = pressione_barilotto;
  ASSERT_GT(prima, 4.9);
  for (int i = 0; i < 300; ++i) {
    e646_freno_pneumatico();
    EXPECT_LE(prima - pressione_barilotto, 0.07 + 1e-12) << i;
    prima = pressione_barilotto;
  }
  EXPECT_NEAR(pressione_barilotto, 3.5, 1e-9);
  EXPECT_NEAR(pressione_volume_b, 3.5, 0.05);
  EXPECT_DOUBLE_EQ(pressione_serbatoio_comando, 5.0);
  // A drop of 1.5 bar asks a full service application, no more.
  EXPECT_LE(pressione_cilindri_treno, 1.4 + 1e-9);
  EXPECT_GT(pressione_cilindri_treno, 1.35);
}

// A stall of the machine (one frame of 14 s) in emergency, recharging an empty pipe or under the
// cab signal's venting leaves the air where 1,000 frames of 14 ms leave it, and the train
// recharges alike in the minute after.
TEST(E646Aria, UnoStalloLasciaLAriaDoveLaLascianoIPassiBrevi) {
  prova_stallo::confronta_stallo({[] { prepara(); }, &e646_aria_volume_a, &e646_aria_volume_b, [] {
                                    e646_compressore();
                                    e646_freno_pneumatico();
                                  }});
}

}  // namespace
}  // namespace vardomix::prova_e646_modelli

namespace vardomix::prova_e646_modelli {
namespace {

using namespace prova_e646;

TEST(E646Trazione, LaTransizioneScadeAncheAMezzanotte) {
  prepara();
  orologio_prova_imposta(1000000, 86400 - 2);  // 23:59:58
  senso_marcia = 1;
  velocita_treno = 10;
  tacca = 33;
  trazione_esclusa = 0;
  passo_tempo = 0.05;
  tensione_linea = 3600;
  e646_trazione();
  ASSERT_EQ(aggruppamento_motori_richiesto, 1);
  orologio_prova_avanza(4100);  // 00:00:02.1
  tensione_linea = 3600;
  e646_trazione();
  EXPECT_EQ(aggruppamento_motori, 1);
}

TEST(E646Moto, OltreLaFineDellaLineaNienteLettureFuoriTabella) {
  prepara();
  for (double x : {-500.0, 1e6}) {
    posizione_treno = x;
    posizione_treno_intera = static_cast<int32_t>(x);
    velocita_treno = 5;
    fotogramma();
    EXPECT_TRUE(std::isfinite(velocita_treno)) << x;
    EXPECT_TRUE(std::isfinite(limite_aderenza)) << x;
  }
}

}  // namespace
}  // namespace vardomix::prova_e646_modelli
