// Line quantities: the kilometre chainage with its breaks, the line speed 1,000 m ahead with
// the restriction lists, the catenary voltage with its classes, dips and fluctuation over a
// seeded random source, and the low-voltage trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/quantita_linea.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "view/stato_view.h"

namespace vardomix::prova_quantita_linea {
namespace {

class QuantitaLinea : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    modello_tensione = {};
    tensione_nominale_linea = 0;
    timer_fluttuazione_tensione = 0;
    Randomize_seme(12345);
  }
  // The section of the train: voltage byte and flags.
  static void sezione_treno(uint8_t tensione, uint8_t flag) {
    tipo_segmento& s = tratto_linea(posizione_treno / 50);
    s.tensione = tensione;
    s.modello_tensione = flag;
  }
  static uint8_t flag_modellata(int classe, int livello, int bassa = 0) {
    return static_cast<uint8_t>(1 | (classe << 1) | (livello << 4) | (bassa << 6));
  }

  double resistenza_ = -1;
  int32_t tipo_ = -1, classe_ = -1;
  void passo(int32_t modo = 1) { calcola_tensione_linea(modo, resistenza_, tipo_, classe_); }
};

TEST_F(QuantitaLinea, ProgressivaCrescenteEDecrescente) {
  scenario.progressive[0] = {0, 1000, 0};
  scenario.progressive[1] = {5000, 15000, 1};
  struct Caso {
    int32_t metro, progressiva, decrescente;
  };
  const Caso casi[] = {{3000, 4000, 0}, {6000, 9000, 1}, {5000, 6000, 0}, {0, 0, 0}, {1, 1001, 0}};
  for (const auto& c : casi) {
    metro_disegno = c.metro;
    calcola_progressiva();
    EXPECT_EQ(progressiva_corrente, c.progressiva) << c.metro;
    EXPECT_EQ(progressiva_decrescente, c.decrescente) << c.metro;
  }
  // Entries above 0 whose start is 0 are skipped; an entry 0 starting at 100 does not apply at 50.
  scenario.progressive = {};
  scenario.progressive[0] = {100, 81650, 1};
  scenario.progressive[2] = {0, 5, 0};
  metro_disegno = 50;
  calcola_progressiva();
  EXPECT_EQ(progressiva_corrente, 50);
  EXPECT_EQ(progressiva_decrescente, 0);
  metro_disegno = 150;
  calcola_progressiva();
  EXPECT_EQ(progressiva_corrente, 81500);
  EXPECT_EQ(progressiva_decrescente, 1);
}

TEST_F(QuantitaLinea, VelocitaDiLineaAvanti) {
  imposta_velocita_linea(2000, 2100, 140);  // byte 28
  VeicoloProva::metti(1049.9);              // 2,049 m ahead: section 40 (truncated)
  calcola_velocita_linea_avanti();
  EXPECT_EQ(velocita_linea, 140);
  VeicoloProva::metti(999.9);  // 1,999 m: section 39
  calcola_velocita_linea_avanti();
  EXPECT_EQ(velocita_linea, 100);

  // A diverging-route entry of 60 km/h from 2,020 to 2,060 m, reached by the cursor.
  velocita_deviate[1] = {2020, 2060, 12};
  indice_velocita_deviate_linea = 0;
  struct Passo {
    double posizione;
    int32_t velocita, cursore;
  };
  const Passo passi[] = {{1000, 140, 0}, {1030, 140, 1}, {1040, 60, 1}, {1060, 60, 1}, {1070, 140, 1}};
  for (const auto& p : passi) {
    VeicoloProva::metti(p.posizione);
    calcola_velocita_linea_avanti();
    EXPECT_EQ(velocita_linea, p.velocita) << p.posizione;
    EXPECT_EQ(indice_velocita_deviate_linea, p.cursore) << p.posizione;
  }
  // A slow-down list works the same way; the end of the list stops the cursor.
  rallentamenti[1] = {2040, 2080, 6};
  indice_rallentamenti_linea = 1;
  VeicoloProva::metti(1045);
  calcola_velocita_linea_avanti();
  EXPECT_EQ(velocita_linea, 30);
  VeicoloProva::metti(5000);
  calcola_velocita_linea_avanti();
  EXPECT_EQ(indice_rallentamenti_linea, 1);
}

TEST_F(QuantitaLinea, CatenariaFissa) {
  VeicoloProva::metti(1000);
  sezione_treno(144, 2 << 1 | 1 << 4 | 2 << 6);  // class 2, flag bit 4, low-voltage class 2
  passo(0);
  EXPECT_EQ(tensione_nominale_linea, 3600);
  passo();
  EXPECT_EQ(tensione_linea, 3600);
  EXPECT_EQ(resistenza_, 2);
  EXPECT_EQ(tipo_, 1);
  EXPECT_EQ(classe_, 2);

  // With bit 5 the voltage wanders around 3,600 V within ±55 V.
  sezione_treno(144, 1 << 5);
  passo_tempo = 0.05;
  double minima = 1e9, massima = 0;
  for (int i = 0; i < 20000; ++i) {
    passo();
    minima = std::min(minima, tensione_linea);
    massima = std::max(massima, tensione_linea);
  }
  EXPECT_GE(minima, 3545);
  EXPECT_LE(massima, 3655);
  EXPECT_LT(minima, 3580);
  EXPECT_GT(massima, 3620);
  EXPECT_EQ(tensione_nominale_linea, 3600);

  // A nominal voltage below 1,801 V has no low-voltage class.
  sezione_treno(72, 3 << 6);
  passo();
  passo();
  EXPECT_EQ(tensione_linea, 1800);
  EXPECT_EQ(classe_, 0);
}

TEST_F(QuantitaLinea, ObiettiviDellaCatenariaModellata) {
  VeicoloProva::metti(1000);
  passo_tempo = 0.1;
  // Level 1 (3,350 V), class 2: every target drawn lies within 3,350 ± 400 V.
  double minimo = 1e9, massimo = 0;
  for (uint64_t seme = 1; seme <= 200; ++seme) {
    Randomize_seme(seme);
    modello_tensione = {};
    sezione_treno(0, flag_modellata(2, 1));
    passo(0);
    EXPECT_EQ(tensione_nominale_linea, 3350);
    passo();
    EXPECT_EQ(tipo_, 1);
    EXPECT_EQ(resistenza_, 0);
    minimo = std::min(minimo, modello_tensione.tensione_obiettivo);
    massimo = std::max(massimo, modello_tensione.tensione_obiettivo);
  }
  EXPECT_GE(minimo, 2950);
  EXPECT_LT(massimo, 3750);
  EXPECT_LT(minimo, 3050);
  EXPECT_GT(massimo, 3650);

  // At standstill the voltage stays put while far from its target.
  modello_tensione.tensione_obiettivo = 3000;
  tensione_nominale_linea = 3100;
  modello_tensione.classe_linea_precedente = 2;
  modello_tensione.livello_linea_precedente = 1;
  velocita_treno = 0;
  passo();
  EXPECT_EQ(tensione_nominale_linea, 3100);
  // Class 0 keeps the nominal level as target; within 10 V it settles by itself.
  sezione_treno(0, flag_modellata(0, 1));
  modello_tensione.classe_linea_precedente = 0;
  tensione_nominale_linea = 3342;
  passo();
  EXPECT_NEAR(tensione_nominale_linea, 3342 + 8 * 0.1 * 0.05, 1e-9);
  // Running, it moves toward the target with the speed.
  tensione_nominale_linea = 3300;
  velocita_treno = 20;
  const double v = modello_tensione.velocita_tensione;
  ASSERT_GT(v, 0);
  passo();
  EXPECT_NEAR(tensione_nominale_linea, 3300 + 0.1 * v * 20, 1e-9);
}

TEST_F(QuantitaLinea, CaliDiTensioneDellaClasseCinque) {
  VeicoloProva::metti(1000);
  velocita_treno = 0;
  passo_tempo = 0.5;
  sezione_treno(0, flag_modellata(5, 0));
  passo(0);
  // Far from its target the voltage holds still at standstill, so only the dips move it.
  modello_tensione.tensione_obiettivo = 2000;
  modello_tensione.classe_linea_precedente = 5;
  double prima = tensione_nominale_linea, inizio = 0, fine = -1;
  int cali = 0;
  for (int i = 0; i < 40000; ++i) {
    passo();
    const double ora = i * passo_tempo;
    const double salto = tensione_nominale_linea - prima;
    if (salto < -250) {
      ++cali;
      EXPECT_GE(-salto, 300);
      EXPECT_LE(-salto, 900);
      if (fine >= 0) {
        EXPECT_GE(ora - fine, 120 - 1);
        EXPECT_LE(ora - fine, 870 + 1);
      }
      inizio = ora;
    } else if (salto > 250) {
      EXPECT_EQ(tensione_nominale_linea, 3700);  // back to where it was before the dip
      EXPECT_GE(ora - inizio, 15 - 1);
      EXPECT_LE(ora - inizio, 75 + 1);
      fine = ora;
    }
    prima = tensione_nominale_linea;
  }
  EXPECT_GE(cali, 20);
}

TEST_F(QuantitaLinea, InterruzionePerTensioneBassa) {
  passo_tempo = 0.1;
  struct Caso {
    int32_t classe;
    double tensione;
    bool interviene;
  };
  const Caso casi[] = {{1, 1649, true},  {1, 1700, false}, {2, 1750, true}, {2, 1800, false},
                       {3, 1600, true},  {0, 1200, false}, {2, 1000, false}, {7, 1200, false}};
  for (const auto& c : casi) {
    punti_penalita = 0;
    timer_fluttuazione_tensione = 100;
    double interruzione = 0;
    int32_t classe = c.classe;
    tensione_linea = c.tensione;
    verifica_tensione_linea_bassa(classe, interruzione);
    EXPECT_EQ(interruzione, c.interviene ? 12 : 0) << c.classe << " " << c.tensione;
    EXPECT_EQ(punti_penalita, c.interviene ? 100 : 0) << c.classe << " " << c.tensione;
  }
  // During the outage the vehicle holds the line at 0 V: no second penalty.
  int32_t classe = 2;
  double interruzione = 12;
  tensione_linea = 0;
  punti_penalita = 100;
  verifica_tensione_linea_bassa(classe, interruzione);
  EXPECT_EQ(punti_penalita, 100);

  // Class 3 also has random outages of 12 … 62 s, without a penalty.
  classe = 3;
  for (uint64_t seme = 1; seme <= 50; ++seme) {
    Randomize_seme(seme);
    timer_fluttuazione_tensione = -0.01;
    interruzione = 0;
    punti_penalita = 0;
    tensione_linea = 3400;
    verifica_tensione_linea_bassa(classe, interruzione);
    EXPECT_GE(interruzione, 12);
    EXPECT_LT(interruzione, 62);
    EXPECT_EQ(punti_penalita, 0);
    EXPECT_GE(timer_fluttuazione_tensione, 240 - 0.1 - 1e-9);
  }
}

}  // namespace
}  // namespace vardomix::prova_quantita_linea
