// Lookups in the object table: section rounding, lowest slot, codes and sections outside the
// table, neutral sections.
#include <gtest/gtest.h>

#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "tests/support/linea_prova.h"

namespace vardomix::prova_ricerca_oggetti {
namespace {

class RicercaOggetti : public ::testing::Test {
 protected:
  void SetUp() override { carica_linea_prova(); }
};

TEST_F(RicercaOggetti, SezioneArrotondataAlPariPiuVicino) {
  // Code 104 stands in section 12 (slot 1, after a guard hut) and in section 14 (slot 2,
  // after two boards).
  aggiungi_oggetto(12, oggetto_garitta);
  aggiungi_oggetto(12, oggetto_marmotta_linea);
  aggiungi_oggetto(14, oggetto_cartelli_rallentamento);
  aggiungi_oggetto(14, oggetto_cartelli_rallentamento);
  aggiungi_oggetto(14, oggetto_marmotta_linea);
  struct Caso {
    double sezione;
    bool trovato;
    int32_t slot;
  };
  const Caso casi[] = {
      {12.0, true, 1},  {12.49, true, 1}, {12.5, true, 1},  // halves to the even neighbour: 12
      {11.5, true, 1},  {13.5, true, 2},  {14.5, true, 2},  // 11.5 → 12, 13.5 → 14, 14.5 → 14
      {12.51, false, -7}, {15.5, false, -7},               // 13 and 16 hold nothing
  };
  for (const auto& c : casi) {
    int32_t slot = -7;
    EXPECT_EQ(cerca_oggetto_tratto(c.sezione, oggetto_marmotta_linea, slot), c.trovato) << c.sezione;
    EXPECT_EQ(slot, c.slot) << c.sezione;
  }
}

TEST_F(RicercaOggetti, VinceLoSlotPiuBasso) {
  for (int i = 0; i < 4; ++i) aggiungi_oggetto(30, oggetto_garitta);
  aggiungi_oggetto(30, oggetto_segnale_linea, 40);  // slot 4
  for (int i = 0; i < 4; ++i) aggiungi_oggetto(30, oggetto_garitta);
  aggiungi_oggetto(30, oggetto_segnale_linea, 20);  // slot 9
  int32_t slot = -1;
  ASSERT_TRUE(cerca_oggetto_tratto(30, oggetto_segnale_linea, slot));
  EXPECT_EQ(slot, 4);
  EXPECT_EQ(trova_indice_segnale(30), 4);

  // A departure signal alone in slot 0 answers 0, the same as no signal at all.
  EXPECT_EQ(trova_indice_segnale(linea_prova::sezione_partenza_1), 0);
  EXPECT_EQ(trova_indice_segnale(31), 0);
  // Code 0 finds the first empty slot.
  ASSERT_TRUE(cerca_oggetto_tratto(30, oggetto_vuoto, slot));
  EXPECT_EQ(slot, 10);
}

TEST_F(RicercaOggetti, FuoriTabellaNienteTrovatoESlotIntatto) {
  aggiungi_oggetto(0, oggetto_garitta);
  const double ultima = static_cast<double>(segmenti_linea.size() - 1);
  aggiungi_oggetto(static_cast<int32_t>(ultima), oggetto_garitta);
  struct Caso {
    double sezione;
    int32_t codice;
    bool trovato;
  };
  const Caso casi[] = {
      {0, oggetto_garitta, true},       {ultima, oggetto_garitta, true}, {-0.5, oggetto_garitta, true},
      {-1, oggetto_garitta, false},     {ultima + 1, oggetto_garitta, false},
      {1e12, oggetto_garitta, false},   {0, 11 + 256, false},  // a code beyond a byte never matches
      {0, -245, false},
  };
  for (const auto& c : casi) {
    int32_t slot = 99;
    EXPECT_EQ(cerca_oggetto_tratto(c.sezione, c.codice, slot), c.trovato) << c.sezione << " " << c.codice;
    if (!c.trovato) {
      EXPECT_EQ(slot, 99);
    }
  }
  // The slot accessor outside the table reads as empty and loses writes.
  oggetto_tratto(-3, 0).codice = 5;
  EXPECT_EQ(oggetto_tratto(-3, 0).codice, 0);
  EXPECT_EQ(oggetto_tratto(0, 15).codice, 0);
}

TEST_F(RicercaOggetti, TrattiNeutri) {
  struct Caso {
    const char* nome;
    int16_t w1, w2, w3, w4;
    bool vicino_prima, vicino_dopo;
    double posizione;
    int32_t atteso;
  };
  const Caso casi[] = {
      {"kind 2 covers its section", 0, 0, 2, 1, false, false, 5025, 3},
      {"kind 2 from the section start", 0, 0, 2, 1, false, false, 5000, 3},
      {"kind 2 ends at the section end", 0, 0, 2, 1, false, false, 5050, 0},
      {"20/80 inside", 20, 80, 0, 1, false, false, 5030, 1},
      {"20/80 before its start", 20, 80, 0, 1, false, false, 5019, 0},
      {"kind 1 ends at 40", 20, 40, 1, 1, false, false, 5045, 0},
      {"kind 1 extended by the next section", 20, 40, 1, 1, false, true, 5045, 2},
      {"start extended by the previous section", 20, 80, 0, 1, true, false, 5001, 1},
      {"station track digit off the station", 20, 80, 0, 100, false, false, 5030, 0},
  };
  for (const auto& c : casi) {
    carica_linea_prova();
    aggiungi_oggetto(100, oggetto_tratto_neutro, c.w1, c.w2, c.w3, c.w4);
    if (c.vicino_prima) aggiungi_oggetto(99, oggetto_tratto_neutro, 0, 0, 0, 0);  // only its presence counts
    if (c.vicino_dopo) aggiungi_oggetto(101, oggetto_tratto_neutro, 0, 0, 0, 0);
    EXPECT_EQ(cerca_tratto_neutro(c.posizione), c.atteso) << c.nome;
  }
}

TEST_F(RicercaOggetti, TrattoNeutroSecondoIlBinario) {
  // A station over section 100 (4,900…5,200) on its side track.
  stazione_prova(1) = tipo_stazione{};
  tipo_stazione& st = stazione_prova(1);
  st.tipo = 7;
  st.inizio = 4900;
  st.fine = 5200;
  st.binario_laterale = 1;
  struct Caso {
    int16_t w4;
    uint8_t tipo;  // layout type; 20 and above never count as a station here
    int32_t corrente;
    int32_t atteso;
  };
  const Caso casi[] = {
      {100, 7, 1, 1},  // side-track digit inside the station
      {1, 7, 1, 0},    // running-track digit does not apply there
      {1, 7, 0, 1},    // open line
      {100, 7, 0, 0},
      {1, 20, 1, 1},   // a layout of type 20 counts as open line
      {101, 7, 1, 1},
  };
  for (const auto& c : casi) {
    togli_oggetti(100, oggetto_tratto_neutro);
    aggiungi_oggetto(100, oggetto_tratto_neutro, 0, 0, 2, c.w4);
    st.tipo = c.tipo;
    stazione_corrente = c.corrente;
    EXPECT_EQ(cerca_tratto_neutro(5025), c.atteso ? 3 : 0) << c.w4 << " " << int(c.tipo) << " " << c.corrente;
  }
}

TEST_F(RicercaOggetti, PosizioniVicinoAllInizioDellaLinea) {
  aggiungi_oggetto(0, oggetto_tratto_neutro, 0, 0, 2, 1);
  EXPECT_EQ(cerca_tratto_neutro(10), 3);    // section 0 (−0.3 rounds to 0)
  EXPECT_EQ(cerca_tratto_neutro(-100), 0);  // section −2: outside the table
  stazione_corrente = 299;                  // the last station record: still a valid index
  EXPECT_EQ(cerca_tratto_neutro(10), 3);
}

}  // namespace
}  // namespace vardomix::prova_ricerca_oggetti
