// Doors and boarding: openings by door type and speed, the door-side rules, the waiting penalty,
// locking with low air, and the passenger exchange that frees the departure.
#include <gtest/gtest.h>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/stato_sound.h"
#include "supervision/porte.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_porte {
namespace {

class Porte : public ::testing::Test {
 protected:
  void SetUp() override {
    carica_linea_prova();
    stazione_corrente = 2;
    sblocco_porte = 1;
  }
};

TEST_F(Porte, AperturaPerTipoEVelocita) {
  struct Caso {
    int32_t tipo;
    double kmh;
    double posizione;
    int32_t aperte;
    double penalita;  // over 2 s
    int fine_corsa;
  };
  const Caso casi[] = {
      {1, 3, 3700, 1, 20, 0},    // opening at 3 km/h: 10 points per second
      {2, 3, 3700, 1, 20, 0},
      {1, 0.5, 3700, 1, 0, 0},   // up to 1 km/h it costs nothing
      {1, 7, 3700, 1, 0, 180},   // above 6 km/h the run ends
      {4, 0.5, 3700, 0, 0, 0},   // types 4 and 5 open only at standstill
      {4, 0, 3700, 1, 0, 0},
      {5, 0, 3700, 1, 0, 0},
      {0, 0, 3700, 0, 0, 0},     // no door control
      {1, 0, 3540, 1, 0, 206},   // outside the door zone
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    stazione_corrente = 2;
    sblocco_porte = 1;
    tipo_porte = c.tipo;
    pulsante_apertura_porte_sx = 1;
    const double v = c.kmh / 3.6;
    VeicoloProva::metti(c.posizione, v);
    VeicoloProva treno;
    treno.marcia(v, 2);
    EXPECT_EQ(porte_aperte, c.aperte) << c.tipo << " " << c.kmh;
    EXPECT_NEAR(penalita_servizio, c.penalita, 0.3) << c.tipo << " " << c.kmh;
    EXPECT_EQ(treno.testo_fine_corsa(), c.fine_corsa) << c.tipo << " " << c.kmh;
  }
}

TEST_F(Porte, RegoleDelLatoPorte) {
  struct Caso {
    uint8_t regola;
    bool destra;
    int fine_corsa;
    int avviso;
  };
  const Caso casi[] = {
      {0, true, 202, 0},  {0, false, 0, 0},   {1, false, 202, 0}, {1, true, 0, 0},    {2, true, 0, 204},
      {2, false, 0, 0},   {3, false, 0, 204}, {4, true, 0, 0},    {5, true, 202, 0},  {5, false, 0, 208},
      {6, true, 0, 208},  {6, false, 202, 0}, {7, true, 206, 0},  {7, false, 206, 0}, {8, true, 0, 208},
      {8, false, 0, 208},
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    stazione_corrente = 2;
    sblocco_porte = 1;
    stazione_prova(2).lato_porte = c.regola;
    fermata_effettuata = 1;
    (c.destra ? pulsante_apertura_porte_dx : pulsante_apertura_porte_sx) = 1;
    VeicoloProva::metti(linea_prova::punto_fermata_2);
    VeicoloProva treno;
    treno.sosta(1);  // the button held for 20 frames: one notice at most
    EXPECT_EQ(treno.testo_fine_corsa(), c.fine_corsa) << int(c.regola) << " " << c.destra;
    const std::vector<int> attesi = c.avviso ? std::vector<int>{c.avviso} : std::vector<int>{};
    EXPECT_EQ(treno.avvisi(), attesi) << int(c.regola) << " " << c.destra;
  }
}

TEST_F(Porte, AttesaConPorteChiuse) {
  struct Caso {
    int32_t stazione;
    double anticipo_orario;  // s from the clock to the station's scheduled time
    double penalita;         // after 12 s
  };
  const Caso casi[] = {
      {2, 0, 2 * 9 + 8 * 2},  // 2 points/s from 3 s, 10 points/s from 10 s
      {1, 600, 0},            // the departure station 10 minutes ahead: nobody waits yet
      {1, 270, 2 * 9 + 8 * 2},
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    const tipo_stazione& st = stazione_prova(c.stazione);
    stazione_prova(c.stazione).lato_porte = 0;
    stazione_prova(c.stazione).orario = static_cast<int32_t>(ora_simulata + c.anticipo_orario);
    stazione_corrente = c.stazione;
    fermata_effettuata = 1;
    partenza_libera = 0;
    tempo_sosta = 100;
    VeicoloProva::metti(st.centro);
    VeicoloProva treno;
    treno.sosta(12);
    EXPECT_NEAR(penalita_servizio, c.penalita, 0.5) << c.stazione << " " << c.anticipo_orario;
    EXPECT_FALSE(treno.corsa_terminata());
  }
}

TEST_F(Porte, BloccoConAriaInsufficiente) {
  porte_aperte = 1;
  VeicoloProva::metti(linea_prova::punto_fermata_2);
  VeicoloProva treno;
  pressione_serbatoi_principali = 3.9;
  pulsante_chiusura_porte_sx = 1;
  treno.fotogramma(0);
  pulsante_chiusura_porte_sx = 0;
  EXPECT_EQ(porte_aperte, 0);
  treno.sosta(15);
  EXPECT_EQ(porte_chiuse, 0);  // below 4 bar the doors never show locked
  pressione_serbatoi_principali = 4.0;
  treno.fotogramma(0);
  EXPECT_EQ(porte_chiuse, 1);

  // With air the doors lock tempo_porte_1 (10 s) after the command.
  porte_aperte = 1;
  porte_chiuse = 0;
  pressione_serbatoi_principali = 8;
  pulsante_chiusura_porte_dx = 1;
  treno.fotogramma(0);
  pulsante_chiusura_porte_dx = 0;
  treno.sosta(9.8);
  EXPECT_EQ(porte_chiuse, 0);
  treno.sosta(0.2);
  EXPECT_EQ(porte_chiuse, 1);
}

TEST_F(Porte, ScambioViaggiatoriDopoLaSosta) {
  // Door type 1 opened at the stop: the dwell runs down with the doors open, then the doors
  // close and the passenger exchange (tempo_porte_1 = 10 s) frees the departure.
  Randomize_seme(7);
  ritardo_marmotta_scaduto = 1;  // the departure signal opens at once: it does not hold the train
  fermata_effettuata = 1;
  partenza_libera = 0;
  porte_aperte = 1;
  tempo_sosta = 1;
  pulsante_apertura_porte_sx = 1;
  VeicoloProva::metti(linea_prova::punto_fermata_2);
  VeicoloProva treno;
  sblocco_porte = 0;  // the button is held but the release is off: no opening command
  treno.sosta(1.05);
  EXPECT_EQ(porte_aperte, 0);
  EXPECT_EQ(pulsante_apertura_porte_sx, 0);  // released at the end of the dwell
  EXPECT_EQ(porte_chiuse, 1);
  const double scambio = tempo_salita_passeggeri;
  EXPECT_GE(scambio, 10);
  treno.sosta(scambio - 0.1);
  EXPECT_EQ(partenza_libera, 0);
  treno.sosta(0.2);
  EXPECT_EQ(partenza_libera, 1);
}

TEST_F(Porte, DurataDelloScambioViaggiatori) {
  // T = 10: between 10 and 12 s, or between 20 and 25 s in about one case in five; an odd T
  // never gives the long exchange.
  Randomize_seme(12345);
  passo_tempo = 0.05;
  VeicoloProva::metti(linea_prova::punto_fermata_2);
  for (int T : {10, 11}) {
    scenario.tempo_porte_1 = static_cast<uint8_t>(T);
    int lunghi = 0;
    const int prove = 500;
    for (int i = 0; i < prove; ++i) {
      porte_aperte = 1;
      tempo_sosta = 0.01;
      tempo_salita_passeggeri = 0;
      mt_porte_salita();
      const double x = tempo_salita_passeggeri - 2 * passo_tempo;
      const bool corto = x >= T && x < T * 1.2;
      const bool lungo = x >= T + 10 && x < T + 10 + T / 2.0;
      ASSERT_TRUE(corto || lungo) << T << " " << x;
      if (lungo) ++lunghi;
    }
    if (T == 10) {
      EXPECT_GT(lunghi, prove * 12 / 100);
      EXPECT_LT(lunghi, prove * 28 / 100);
    } else {
      EXPECT_EQ(lunghi, 0);
    }
  }
}

TEST_F(Porte, AllUltimaStazioneLePorteTrattengonoSoloIlPrimoPassoDelTaglio) {
  // A restart in a later state would bring the uncoupling back to state 2 when the timer ticks.
  for (int32_t stato : {1, 2, 3, 4}) {
    carica_linea_prova();
    stazione_corrente = 2;
    arrivo_registrato = 1;
    tipo_porte = 1;
    pulsante_apertura_porte_sx = pulsante_apertura_porte_dx = 0;
    apertura_da_fermo = 0;
    stato_taglio = stato;
    VeicoloProva::metti(stazione_prova(2).centro);
    Form2.Timer_taglio_scarica1.Enabled(false);
    mt_porte_salita();
    EXPECT_EQ(Form2.Timer_taglio_scarica1.Enabled(), stato == 1) << stato;
    EXPECT_EQ(stato_taglio, stato);
  }
  Form2.Timer_taglio_scarica1.Enabled(false);
  stato_taglio = 0;
  arrivo_registrato = 0;
}

}  // namespace
}  // namespace vardomix::prova_porte
