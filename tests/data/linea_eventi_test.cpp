// The line language writes the scenario events and the scenery colours by name: each statement
// gives the object words as the program reads them, and refuses, with its line number, what the
// program would read as something else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"

namespace vardomix::prova_linea_eventi {
namespace {

// A short line of two halts; the statement under test is its last line (line 9).
const std::string base =
    "linea Prova\n"
    "treno 1\n"
    "lunghezza 6000\n"
    "ora_inizio 06:00\n"
    "rettilineo 6000\n"
    "velocita 0 6000 100\n"
    "stazione \"A\" 21 200 600 partenza=06:01:00\n"
    "stazione \"B\" 21 5000 5400 arrivo=06:10:00\n";

struct oggetto_atteso {
  size_t sezione;
  int codice, w1, w2, w3, w4, byte;
};

std::vector<oggetto_atteso> oggetti_di(const linea_compilata& l, const std::vector<int>& codici) {
  std::vector<oggetto_atteso> r;
  for (size_t s = 0; s < l.segmenti.size(); ++s)
    for (const auto& o : l.segmenti[s].oggetti)
      for (int c : codici)
        if (o.codice == c)
          r.push_back({s, c, o.parametri[1], o.parametri[2], o.parametri[3], o.parametri[4], o.valore});
  return r;
}

TEST(LineaEventi, OgniIstruzioneScriveLeParoleCheIlProgrammaLegge) {
  const struct {
    const char* riga;
    std::vector<int> codici;
    std::vector<oggetto_atteso> attesi;
  } casi[] = {
      {"precipitazione 120 60 luce=40", {81}, {{2, 81, 60, 40, 0, 0, 0}}},
      {"codice_imposto 2010 120", {12}, {{40, 12, 120, 0, 0, 0, 0}}},
      {"codice_soppresso 2050", {13}, {{41, 13, 0, 0, 0, 0, 0}}},
      // Section of the metre, word 4 the metres from its start.
      {"ostacolo 3020", {64}, {{60, 64, 0, 0, 0, 20, 0}}},
      // The picture's metre counts from the start of the 50 m before its section: 3,021 is
      // 21 m into section 61's previous 50 m; sizes coded c with c^1.2 / 100 m.
      {"immagine 3021 1 larghezza=9 portata=6 luce_minima=2 fari=8 lato=destra",
       {70, 71},
       {{61, 70, 10501, 0, 0, 290, 166}, {61, 71, 10501, 8000, 0, 2000, 0}}},
      // 30 s of standstill: byte 10 (10^1.5 = 31.6 s).
      {"documento 1000 1 ritardo=30 messaggio=2 autorizzazione", {44}, {{20, 44, 1, 2, 1, 0, 10}}},
      {"documento 1000 3 ritardo=casuale", {44}, {{20, 44, 3, 0, 0, 0, 0}}},
      // Countdown (byte)^1.5 + 2 s; messages and documents 40 apart; the height in tens.
      {"chiusura_segnale 2000 durata=60 dopo=150 messaggio=1 messaggio_dopo=2 altezza=50 documento=3 consegna=30",
       {40},
       {{40, 40, 15, 5 * 1600 + 2 * 40 + 1, 3, 10, 28}}},
      {"chiusura_segnale 2000 durata=60", {40}, {{40, 40, 15, 0, 0, 0, 0}}},
      {"consenso 2000 alla_fermata", {42}, {{40, 42, 1, 0, 0, 0, 0}}},
      {"consenso 2000", {42}, {{40, 42, 0, 0, 0, 0, 0}}},
      {"archi 1000 1150 2", {32}, {{20, 32, 2, 0, 0, 0, 0}, {21, 32, 2, 0, 0, 0, 0}, {22, 32, 2, 0, 0, 0, 0}}},
      {"colori_scenario 100 1", {92}, {{2, 92, 1, 0, 0, 0, 0}}},
      {"suolo 1500 200,210,220 sinistra destra_lontana", {85}, {{30, 85, 200, 210, 220, 0, 1}, {30, 85, 200, 210, 220, 0, 3}}},
      {"suolo 50 1,2,3",
       {85},
       {{1, 85, 1, 2, 3, 0, 0}, {1, 85, 1, 2, 3, 0, 1}, {1, 85, 1, 2, 3, 0, 2}, {1, 85, 1, 2, 3, 0, 3}}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    linea_compilata l;
    errore_linea e;
    ASSERT_TRUE(compila_linea(base + c.riga + "\n", nullptr, l, e)) << e.messaggio;
    const auto trovati = oggetti_di(l, c.codici);
    ASSERT_EQ(trovati.size(), c.attesi.size());
    for (size_t i = 0; i < trovati.size(); ++i) {
      const auto& t = trovati[i];
      const auto& a = c.attesi[i];
      EXPECT_EQ(t.sezione, a.sezione);
      EXPECT_EQ(t.codice, a.codice);
      EXPECT_EQ(t.w1, a.w1);
      EXPECT_EQ(t.w2, a.w2);
      EXPECT_EQ(t.w3, a.w3);
      EXPECT_EQ(t.w4, a.w4);
      EXPECT_EQ(t.byte, a.byte);
    }
  }
}

TEST(LineaEventi, CiòCheIlProgrammaLeggerebbeAltrimentiÈRifiutato) {
  const struct {
    std::string righe;
    const char* messaggio;
  } casi[] = {
      {"precipitazione 100 150", "fuori dai limiti"},          // capped at 100 by the program
      {"precipitazione 100 50 luce=120", "fuori dai limiti"},  // a light factor below 0
      {"codice_imposto 2000 200", "codice della ripetizione segnali 200"},
      {"ostacolo 0", "metro 0"},
      {"immagine 3000 100 larghezza=5", "fuori dai limiti"},   // picture 100 ends the program
      {"immagine 3000 1", "larghezza"},
      {"immagine 250 1 larghezza=5", "a meno di 80 m da un capo della stazione"},
      {"documento 1000 60 ritardo=10", "fuori dai limiti"},
      {"documento 1000 1", "ritardo"},
      {"documento 1000 1 ritardo=0", "almeno 1 s"},  // byte 0 is a random delay
      {"chiusura_segnale 2000 durata=10 messaggio=40", "fuori dai limiti"},
      {"chiusura_segnale 2000 durata=10 messaggio_dopo=2", "messaggio_dopo senza messaggio"},
      {"chiusura_segnale 2000 durata=10 altezza=55 messaggio=1", "multiplo di 10"},
      {"chiusura_segnale 2000 durata=10 consegna=20", "consegna senza documento"},
      {"suolo 0 1,2,3", "dal metro 50"},  // section 0 is never read
      {"suolo 1020 1,2,3", "multiplo di 50"},
      {"suolo 1000 1,2", "tre valori"},
      {"suolo 1000 1,2,3 sinistra\nsuolo 1000 4,5,6 sinistra", "due colori del suolo per la zona sinistra"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.righe);
    linea_compilata l;
    errore_linea e;
    ASSERT_FALSE(compila_linea(base + c.righe + "\n", nullptr, l, e));
    EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
    EXPECT_GE(e.riga, 9) << e.messaggio;
  }
}

}  // namespace
}  // namespace vardomix::prova_linea_eventi
