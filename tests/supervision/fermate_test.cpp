// Station stops and departures: the stopping point, the registration half a second after rest,
// the stop and lateness penalties, the departure checks and the placing of the train.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "platform/timer.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/codici_oggetti.h"
#include "supervision/fermate.h"
#include "supervision/stato_supervision.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"

namespace vardomix::prova_fermate {
namespace {

class Fermate : public ::testing::Test {
 protected:
  void SetUp() override { carica_linea_prova(); }
};

// Runs into station 2 at 5 m/s from `da` and comes to rest at `punto`.
void entra_e_ferma(VeicoloProva& treno, double da, double punto) {
  VeicoloProva::metti(da, 5);
  ASSERT_TRUE(treno.fino_a(5, punto));
}

TEST_F(Fermate, PenalitaDellErroreDiFermata) {
  struct Caso {
    int32_t inizio_stazione;  // station 2's start (a long station for the far stops)
    double errore;            // m short (positive) or past (negative) of the stopping point
    double penalita;
  };
  const Caso casi[] = {{3500, 12, 2}, {3500, -12, 2}, {3500, 10, 0}, {3500, 0, 0}, {3000, 500, 390}, {3000, 420, 390}};
  for (const auto& c : casi) {
    carica_linea_prova();
    stazione_prova(2).inizio = c.inizio_stazione;
    VeicoloProva treno;
    const double punto = linea_prova::punto_fermata_2 - c.errore;
    entra_e_ferma(treno, punto - 100, punto);
    treno.sosta(0.45);
    EXPECT_EQ(fermata_effettuata, 0) << "not before 500 ms";
    treno.sosta(0.1);
    ASSERT_EQ(fermata_effettuata, 1) << c.errore;
    EXPECT_DOUBLE_EQ(penalita_servizio, c.penalita) << c.errore;
    EXPECT_DOUBLE_EQ(errore_fermata, std::min(400.0, std::abs(c.errore)));
    EXPECT_NEAR(ora_fermata, ora_simulata, 0.11) << c.errore;
  }
}

TEST_F(Fermate, FermataRegistrataSoloATrenoFermo) {
  VeicoloProva treno;
  entra_e_ferma(treno, 3700, linea_prova::punto_fermata_2);
  // The timer fires while the train creeps at 0.0002 m/s: no stop; at 0.00005 m/s it counts.
  mt_fermata_treno();
  treno.marcia(0.0002, 0.6);
  EXPECT_EQ(fermata_effettuata, 0);
  mt_fermata_treno();
  treno.marcia(0.00005, 0.6);
  EXPECT_EQ(fermata_effettuata, 1);
}

TEST_F(Fermate, RitardoAllUltimaStazione) {
  struct Caso {
    uint8_t modo_fermate;
    double ritardo;  // s after the scheduled 08:06:00 at the registration
    double penalita;
  };
  const Caso casi[] = {{0, 30, 30}, {0, -30, 0}, {1, 30, 0}};
  for (const auto& c : casi) {
    carica_linea_prova();
    scenario.modo_fermate = c.modo_fermate;
    VeicoloProva treno;
    const double arrivo = stazione_prova(2).orario + c.ritardo;
    // The registration comes 0.5 s after rest, which is about 20 s after leaving 3,675 m.
    ora_simulata = arrivo - 20.5;
    entra_e_ferma(treno, linea_prova::punto_fermata_2 - 100, linea_prova::punto_fermata_2);
    treno.sosta(0.55);
    ASSERT_EQ(arrivo_registrato, 1);
    EXPECT_NEAR(penalita_servizio, c.penalita, 1.0) << int(c.modo_fermate) << " " << c.ritardo;
    EXPECT_EQ(tempo_fine_scenario, 1.0);
    EXPECT_NEAR(ore_arrivo * 3600 + minuti_arrivo * 60 + secondi_arrivo, arrivo, 1.0);
  }
}

TEST_F(Fermate, PuntoDiFermataDelTrenoLungo) {
  tipo_stazione& st = stazione_prova(2);
  st.opzione_2 = 1;
  st.binario_laterale = 1;
  stazione_corrente = 2;
  VeicoloProva::metti(3600);
  struct Caso {
    int32_t rimorchiati, oltre_centro;
  };
  const Caso casi[] = {{6, 120}, {9, 120}, {10, 157}, {12, 157}, {13, 195}, {15, 195}, {16, 232}};
  for (const auto& c : casi) {
    numero_rotabili_rimorchiati = c.rimorchiati;
    mt_calcola_d_punto_fermata_stazione();
    EXPECT_EQ(distanza_punto_fermata, st.centro + c.oltre_centro - 3600) << c.rimorchiati;
  }
  // Outside the station's window, or too fast, the distance is not computed.
  VeicoloProva::metti(st.inizio + 50);
  mt_calcola_d_punto_fermata_stazione();
  EXPECT_EQ(distanza_punto_fermata, 1000000);
  VeicoloProva::metti(3600, 20);
  mt_calcola_d_punto_fermata_stazione();
  EXPECT_EQ(distanza_punto_fermata, 1000000);
  // A fixed stopping distance before the end wins.
  VeicoloProva::metti(3600);
  st.distanza_fermata = 80;
  mt_calcola_d_punto_fermata_stazione();
  EXPECT_EQ(distanza_punto_fermata, st.fine - 80 - 3600);
}

TEST_F(Fermate, PartenzaAnticipata) {
  struct Caso {
    const char* nome;
    bool fermata;  // stop made before leaving
    int atteso;
  };
  const Caso casi[] = {{"left during the dwell", true, 142}, {"ran through without stopping", false, 64}};
  for (const auto& c : casi) {
    carica_linea_prova();
    stazione_prova(2).tempo_partenza = 50;  // held for a long time
    // Without its departure signal: leaving is judged by the stop rules alone, not as a
    // signal passed at danger.
    togli_oggetti(linea_prova::sezione_partenza_2, 10);
    VeicoloProva treno;
    if (c.fermata) {
      entra_e_ferma(treno, 3400, linea_prova::punto_fermata_2);
      treno.sosta(5);
      ASSERT_EQ(fermata_effettuata, 1);
    } else {
      VeicoloProva::metti(3400, 5);
    }
    treno.fino_a(5, 3960);
    EXPECT_EQ(treno.testo_fine_corsa(), c.atteso) << c.nome;
    EXPECT_GT(posizione_treno, 3920) << c.nome;
  }
}

TEST_F(Fermate, TolleranzaOltreLaStazioneDiPartenza) {
  // Station 2 starts 300 m after the end of station 1: the tolerance is 200 m.
  stazione_prova(2).inizio = 1000;
  stazione_prova(2).fine = 1400;
  stazione_prova(2).centro = 1200;
  VeicoloProva::metti(800);  // 100 m past the end of station 1
  mt_test_posizione_oltre_segnale_partenza();
  EXPECT_EQ(tolleranza_partenza, 200);
  partenza_libera = 0;  // the dwell is pending
  VeicoloProva treno;
  treno.fino_a(2, 899);
  EXPECT_FALSE(treno.corsa_terminata());
  treno.fino_a(2, 902);
  EXPECT_EQ(treno.testo_fine_corsa(), 142);
  EXPECT_EQ(tolleranza_partenza, 0);

  // Beyond the tolerance the departure counts as given; a moving train has none.
  VeicoloProva::metti(950);
  mt_test_posizione_oltre_segnale_partenza();
  EXPECT_EQ(tolleranza_partenza, 0);
  EXPECT_EQ(partenza_libera, 1);
  VeicoloProva::metti(800, 1);
  mt_test_posizione_oltre_segnale_partenza();
  EXPECT_EQ(tolleranza_partenza, 0);
}

TEST_F(Fermate, CodaOltreLInizioDellaLinea) {
  VeicoloProva treno;
  VeicoloProva::metti(200, -2);
  treno.marcia(-2, 30);
  EXPECT_EQ(treno.testo_fine_corsa(), 74);
  EXPECT_LT(posizione_treno - linea_prova::lunghezza_treno, 9);
  EXPECT_GT(posizione_treno - linea_prova::lunghezza_treno, 8);
}

TEST_F(Fermate, PosizionaTreno) {
  struct Caso {
    const char* nome;
    double richiesta;
    int32_t sezione_ostacolo;  // 0 = none
    bool senza_stazioni;
    double attesa;
  };
  const Caso casi[] = {
      {"inside the line", 2500, 0, false, 2500},
      {"beyond the last stopping point", 5500, 0, false, 3900 - 64},
      {"before the first obstacle", 5500, 50, false, 50 * 50 + 20 - 30},
      {"before the departure station", 10, 0, false, 700 - 116},
      {"no stations: kept inside the line", 9000, 0, true, 6000},
      {"no stations: tail inside the line", -50, 0, true, 170},
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    if (c.sezione_ostacolo) aggiungi_oggetto(c.sezione_ostacolo, oggetto_ostacolo, 0, 0, 0, 20);
    if (c.senza_stazioni) stazione_prova(1) = stazione_prova(2) = tipo_stazione{};
    Form2.Timer_mt_fermata_treno.Enabled(true);
    double p = c.richiesta;
    int32_t f = 0;
    posiziona_treno(p, f);
    EXPECT_DOUBLE_EQ(posizione_treno, c.attesa) << c.nome;
    EXPECT_EQ(fermata_effettuata, 1) << c.nome;
    EXPECT_FALSE(Form2.Timer_mt_fermata_treno.Enabled()) << c.nome;
    EXPECT_EQ(ora_ingresso_stazione, ora_simulata - 300) << c.nome;
    EXPECT_EQ(rs_reimposta, -1) << c.nome;
    EXPECT_EQ(treno_riposizionato, 0) << c.nome;
  }
  // Placed with the flag (or moving): the departure is given.
  double p = 2500;
  int32_t f = 1;
  partenza_libera = salita_completata = 0;
  posiziona_treno(p, f);
  EXPECT_EQ(treno_riposizionato, 1);
  EXPECT_EQ(partenza_libera, 1);
  EXPECT_EQ(salita_completata, 1);
}

TEST_F(Fermate, TimerDiMovimento) {
  // The timer alone: the frame's own departure bookkeeping clears the flag on a standing train.
  const auto attendi = [](double secondi) {
    for (double t = 0; t < secondi; t += 0.1) {
      orologio_prova_avanza(100);
      esegui_timer_scaduti();
    }
  };
  Form2.Timer_movimento_treno.Enabled(true);
  pausa_attiva = -1;
  attendi(3.5);
  EXPECT_EQ(ritardo_movimento_scaduto, 0);
  EXPECT_TRUE(Form2.Timer_movimento_treno.Enabled());
  pausa_attiva = 0;
  attendi(3.1);
  EXPECT_EQ(ritardo_movimento_scaduto, 1);
  EXPECT_FALSE(Form2.Timer_movimento_treno.Enabled());
}

}  // namespace
}  // namespace vardomix::prova_fermate
