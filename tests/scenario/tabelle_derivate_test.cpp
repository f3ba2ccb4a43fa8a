// Tables derived after loading, on small lines built in memory; expected values worked out by hand.
#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenario/tabelle_derivate.h"

namespace vardomix::prova_tabelle_derivate {
namespace {

class TabelleDerivate : public ::testing::Test {
protected:
  void SetUp() override {
    scenario = tipo_scenario{};
    numero_tratti_linea = 400;
    segmenti_linea.assign(static_cast<size_t>(numero_tratti_linea) + 1, tipo_segmento{});
    lunghezza_treno = 200;
    fine_rallentamento_in_coda = 0;
    posizione_treno = 0;
    tabella_paloni = {};
  }
  // Puts an object into the first free slot of a section.
  static void metti(int32_t sezione, uint8_t codice, int16_t w1 = 0, int16_t w2 = 0, int16_t w3 = 0,
                    int16_t w4 = 0, uint8_t valore = 0) {
    for (auto& o : segmenti_linea[static_cast<size_t>(sezione)].oggetti) {
      if (o.codice == 0) {
        o = {codice, {0, w1, w2, w3, w4}, valore};
        return;
      }
    }
    FAIL() << "section full";
  }
  // A station from 5,000 to 5,600 m with outer turnouts, centre 5,300.
  static tipo_stazione& stazione_con_scambi() {
    auto& st = scenario.stazioni[1];
    st.tipo = 1;
    st.inizio = 5000;
    st.fine = 5600;
    st.centro = 5300;
    st.scambi_esterni = 1;
    return st;
  }
};

TEST_F(TabelleDerivate, IngressoEUscitaDiUnaStazione) {
  stazione_con_scambi();
  metti(95, 1, 20, 0, 0, 10);  // protecting signal: the tens digit of word 4 announces 60 km/h
  metti(80, 1, 30, 10, 0);     // distant signal: yellow over dark = 30 km/h with the flag
  memorizza_velocita_deviate();
  // Entry: flag set, so from inizio − 196 to inizio + 20 + train length, 60 km/h.
  EXPECT_EQ(velocita_deviate[1].inizio, 4804);
  EXPECT_EQ(velocita_deviate[1].fine, 5220);
  EXPECT_EQ(velocita_deviate[1].velocita, 12);
  // Exit: no departure data, track 2 shows no proceed, so 30 km/h from fine − 49.
  EXPECT_EQ(velocita_deviate[2].inizio, 5551);
  EXPECT_EQ(velocita_deviate[2].fine, 5972);
  EXPECT_EQ(velocita_deviate[2].velocita, 6);
  EXPECT_EQ(velocita_deviate[0].inizio, 0);
  EXPECT_EQ(velocita_deviate[3].inizio, 0);
}

TEST_F(TabelleDerivate, UscitaConSegnaleDiPartenzaDeviato) {
  auto& st = stazione_con_scambi();
  st.binari[2][1] = 4;          // track 2's departure signal shows proceed
  metti(108, 110, 0, 40);       // departure data at centro / 50 + 2: |40 / 20| mod 3 = 2 → 60 km/h
  memorizza_velocita_deviate();
  EXPECT_EQ(velocita_deviate[1].inizio, 5551);
  EXPECT_EQ(velocita_deviate[1].velocita, 12);
  // Without the departure data nothing restricts the exit.
  SetUp();
  stazione_con_scambi().binari[2][1] = 4;
  memorizza_velocita_deviate();
  EXPECT_EQ(velocita_deviate[1].inizio, 0);
}

TEST_F(TabelleDerivate, SegnaleDiProtezioneDiStazioneNonLimitaIngresso) {
  stazione_con_scambi();
  metti(95, 10, 1);  // the protecting signal is a departure signal of the line
  metti(80, 1, 30, 10, 0);
  memorizza_velocita_deviate();
  EXPECT_EQ(velocita_deviate[1].inizio, 5551);  // only the exit entry
  EXPECT_EQ(velocita_deviate[2].inizio, 0);
}

TEST_F(TabelleDerivate, BinarioLateraleSenzaSegnaliPartiDaInizio) {
  auto& st = stazione_con_scambi();
  st.binario_laterale = 1;
  memorizza_velocita_deviate();
  EXPECT_EQ(velocita_deviate[1].inizio, 5000);
  EXPECT_EQ(velocita_deviate[1].fine, 5972);
  EXPECT_EQ(velocita_deviate[1].velocita, 6);
  SetUp();
  auto& vicina = stazione_con_scambi();
  vicina.binario_laterale = 1;
  vicina.inizio = 0;  // at least 1 m
  memorizza_velocita_deviate();
  EXPECT_EQ(velocita_deviate[1].inizio, 1);
}

TEST_F(TabelleDerivate, BivioSullaLineaOrdinatoPerInizio) {
  metti(200, 95, 1, 0, 0, 0);  // a junction, word 1 = 1: the restriction does not run 70 m longer
  metti(190, 1, 20, 0, 0, 20); // announces 100 km/h
  metti(170, 1, 50, 70, 0);    // yellow flashing over green flashing: 100 km/h, no flag
  auto& st = stazione_con_scambi();
  st.inizio = 15000;  // no signals in the 4,000 m before it: only its exit entry
  st.fine = 15600;
  st.centro = 15300;
  memorizza_velocita_deviate();
  // The station's exit entry was written first; sorting puts the junction first.
  EXPECT_EQ(velocita_deviate[1].inizio, 50 * 190 - 39);
  EXPECT_EQ(velocita_deviate[1].fine, 10000 + 200);
  EXPECT_EQ(velocita_deviate[1].velocita, 20);
  EXPECT_EQ(velocita_deviate[2].inizio, 15551);
}

TEST_F(TabelleDerivate, Rallentamenti) {
  metti(40, 3, 60);
  metti(44, 2);
  metti(50, 3, 30);
  metti(50, 2);  // the end in the same section as the start
  metti(60, 3, 50);
  metti(70, 3, 80);  // a start without an end is overwritten by the next start
  metti(72, 2, 0, 0, 1);  // word 3 ≠ 0: the end waits for the train's tail
  memorizza_velocita_rallentamenti();
  EXPECT_EQ(rallentamenti[1].inizio, 1950);
  EXPECT_EQ(rallentamenti[1].fine, 2152);
  EXPECT_EQ(rallentamenti[1].velocita, 12);
  EXPECT_EQ(rallentamenti[2].inizio, 2450);
  EXPECT_EQ(rallentamenti[2].fine, 2452);
  EXPECT_EQ(rallentamenti[3].inizio, 3450);
  EXPECT_EQ(rallentamenti[3].velocita, 16);
  EXPECT_EQ(rallentamenti[3].fine, 3552 + 200);
  fine_rallentamento_in_coda = 1;
  memorizza_velocita_rallentamenti();
  EXPECT_EQ(rallentamenti[1].fine, 2152 + 200);
}

TEST_F(TabelleDerivate, MontagneDallaSezioneDue) {
  for (int i = 1; i <= 5; ++i) segmenti_linea[static_cast<size_t>(i)].galleria = 1;
  for (int i = 10; i <= 12; ++i) segmenti_linea[static_cast<size_t>(i)].galleria = 2;
  memorizza_posizione_montagne();
  EXPECT_EQ(numero_montagne, 1);
  EXPECT_EQ(inizi_montagne[1], 500);
  EXPECT_EQ(fini_montagne[1], 650);
  EXPECT_EQ(inizi_montagne[0], 0);
  EXPECT_EQ(fini_montagne[0], 0);
}

TEST_F(TabelleDerivate, MontagneOltreIlLimiteNonScrivonoFuori) {
  numero_tratti_linea = 2000;
  segmenti_linea.assign(2001, tipo_segmento{});
  for (int i = 2; i < 2000; i += 2) segmenti_linea[static_cast<size_t>(i)].galleria = 1;  // 999 tunnels
  memorizza_posizione_montagne();
  EXPECT_EQ(numero_montagne, 300);
  EXPECT_EQ(inizi_montagne[300], 600 * 50);
  EXPECT_EQ(fini_montagne[300], 601 * 50);
}

TEST_F(TabelleDerivate, SuoloSoloAiCambiDiColore) {
  metti(3, 85, 90, 140, 60, 0, 1);
  metti(4, 85, 90, 140, 60, 0, 1);    // the same colour again: no element
  metti(5, 85, 0, 128, 0, 0, 0);      // band 1 already starts with this colour
  metti(6, 85, 100, 0x0150, 0x0120, 0, 2);  // green and blue from the low bytes
  memorizza_suolo();
  EXPECT_EQ(colori_suolo_2[1].posizione, 150);
  EXPECT_EQ(colori_suolo_2[1].rosso, 90);
  EXPECT_EQ(colori_suolo_2[2].posizione, 0);
  EXPECT_EQ(colori_suolo_1[0].verde, 128);
  EXPECT_EQ(colori_suolo_1[1].posizione, 0);
  EXPECT_EQ(colori_suolo_3[1].verde, 0x50);
  EXPECT_EQ(colori_suolo_3[1].blu, 0x20);
  EXPECT_EQ(colori_suolo_3[1].posizione, 300);
}

TEST_F(TabelleDerivate, PaloniTabellaRotante) {
  posizione_treno = 1000;
  memorizza_paloni(3000, 1);
  memorizza_paloni(2000, 2);
  memorizza_paloni(3000, 1);  // already listed
  EXPECT_EQ(tabella_paloni.posizioni[0], 3000);
  EXPECT_EQ(tabella_paloni.posizioni[1], 2000);
  EXPECT_EQ(tabella_paloni.tipi[1], 2);
  // The third call's sorting step (cursor 3) found nothing to swap; a full turn sorts 0 and 1.
  for (int k = 0; k < 6; ++k) memorizza_paloni(2000, 2);
  EXPECT_EQ(tabella_paloni.posizioni[0], 2000);
  EXPECT_EQ(tabella_paloni.posizioni[1], 3000);
  // Nine entries, none free: entry 1 is cleared once it lies more than 100 m behind the train.
  for (int k = 0; k < 9; ++k) tabella_paloni.posizioni[static_cast<size_t>(k)] = 100 + k;
  posizione_treno = 500;
  memorizza_paloni(1500, 1);
  EXPECT_EQ(tabella_paloni.posizioni[1], 0);
}

}  // namespace
}  // namespace vardomix::prova_tabelle_derivate
