// The line language's train ahead, line outage and rain or snow: what each statement writes
// into the object table, and the ones the program would misread refused with their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"
#include "scenario/stato_scenario.h"
#include "supervision/aspetti_segnali.h"
#include "supervision/codici_oggetti.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "supervision/treno_avanti.h"
#include "tests/support/linea_prova.h"
#include "tests/support/veicolo_prova.h"

namespace vardomix::prova_linea_treno_avanti {
namespace {

const std::string parte_linea =
    "linea Prova\n"                                       // 1
    "treno 1\n"                                           // 2
    "lunghezza 8000\n"                                    // 3
    "ora_inizio 08:00:00\n"                               // 4
    "rettilineo 8000\n"                                   // 5
    "velocita 0 8000 100\n"                               // 6
    "stazione \"Alfa\" 2 100 600 partenza=08:01:00\n"    // 7
    "stazione \"Beta\" 4 7200 7800 arrivo=08:10:00\n";   // 8
constexpr int riga_aggiunta = 9;

// The objects of one code: (section, object).
std::vector<std::pair<size_t, tipo_oggetto>> oggetti(const linea_compilata& l, int codice) {
  std::vector<std::pair<size_t, tipo_oggetto>> r;
  for (size_t s = 0; s < l.segmenti.size(); ++s)
    for (const auto& o : l.segmenti[s].oggetti)
      if (o.codice == codice) r.push_back({s, o});
  return r;
}

struct parole {
  int p1, p2, p3, p4, byte;
};

TEST(LineaTrenoAvanti, OgniIstruzioneNelSuoOggetto) {
  struct caso {
    std::string riga;
    int codice;
    size_t sezione;
    parole w;
  };
  const caso casi[] = {
      // Start at a time of day: word 2 in units of 3 s, word 4 the class plus the cancelling
      // distance in hundreds of metres times 100.
      {"treno_avanti 900 fine=7900 ora=20:42:00 velocita=50 classe=1", 126, 18, {79, 24840, 50, 1, 0}},
      {"treno_avanti 900 fine=7900 ora=20:42:03 velocita=50 classe=3 annullamento=1500 byte=1", 126, 18,
       {79, 24841, 50, 1503, 1}},
      // Start when the driven train comes within 2,000 m: word 2 in hundreds of metres.
      {"treno_avanti 1000 fine=6000 distanza=2000 velocita=80 classe=4", 125, 20, {60, 20, 80, 4, 0}},
      {"obiettivo_treno_avanti 3000 velocita=40", 127, 60, {40, 0, 0, 0, 2}},
      {"obiettivo_treno_avanti 3000 sosta=30-90", 127, 60, {30, 90, 0, 0, 1}},
      // The program reads w^1.5 s: 6 is 14.7 s, 4 is 8 s and 9 is 27 s.
      {"interruzione_linea 3710 durata=14.7", 31, 74, {6, 0, 0, 0, 0}},
      {"interruzione_linea 3700 durata=8-27", 31, 74, {4, 9, 0, 0, 0}},
      {"precipitazione 120 60 luce=40", 81, 2, {60, 40, 0, 0, 0}},
      {"precipitazione 120 100", 81, 2, {100, 0, 0, 0, 0}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    linea_compilata l;
    errore_linea e;
    ASSERT_TRUE(compila_linea(parte_linea + c.riga + "\n", nullptr, l, e)) << e.messaggio;
    const auto o = oggetti(l, c.codice);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].first, c.sezione);
    const tipo_oggetto& t = o[0].second;
    EXPECT_EQ(t.parametri[1], c.w.p1);
    EXPECT_EQ(t.parametri[2], c.w.p2);
    EXPECT_EQ(t.parametri[3], c.w.p3);
    EXPECT_EQ(t.parametri[4], c.w.p4);
    EXPECT_EQ(t.valore, c.w.byte);
  }
}

TEST(LineaTrenoAvanti, QuelloCheIlProgrammaLeggerebbeMaleERifiutato) {
  const struct {
    const char* righe;
    int riga;
    const char* messaggio;
  } casi[] = {
      // The start objects are looked for from section 8 on.
      {"treno_avanti 350 fine=7900 ora=20:42:00 velocita=50\n", riga_aggiunta, "dal metro 400"},
      // The train is created at the start of its section.
      {"treno_avanti 910 fine=7900 ora=20:42:00 velocita=50\n", riga_aggiunta, "multiplo di 50"},
      {"treno_avanti 900 fine=7950 ora=20:42:00 velocita=50\n", riga_aggiunta, "multiplo di 100"},
      {"treno_avanti 900 fine=800 ora=20:42:00 velocita=50\n", riga_aggiunta, "oltre la sua partenza"},
      {"treno_avanti 900 fine=7900 velocita=50\n", riga_aggiunta, "una delle due"},
      {"treno_avanti 900 fine=7900 ora=20:42:00 distanza=1000 velocita=50\n", riga_aggiunta, "una delle due"},
      {"treno_avanti 900 fine=7900 ora=20:42:01 velocita=50\n", riga_aggiunta, "multipli di 3 s"},
      {"treno_avanti 900 fine=7900 ora=20:42:00\n", riga_aggiunta, "velocita="},
      {"treno_avanti 900 fine=7900 distanza=0 velocita=50\n", riga_aggiunta, "fuori dai limiti"},
      {"treno_avanti 900 fine=7900 distanza=1000 velocita=50 annullamento=500\n", riga_aggiunta, "solo per la partenza a un'ora"},
      {"treno_avanti 900 fine=7900 ora=20:42:00 velocita=50 classe=100\n", riga_aggiunta, "fuori dai limiti"},
      {"obiettivo_treno_avanti 3000\n", riga_aggiunta, "una delle due"},
      {"obiettivo_treno_avanti 3000 sosta=0-0\n", riga_aggiunta, "non è nulla"},
      {"obiettivo_treno_avanti 3000 sosta=90-30\n", riga_aggiunta, "non minore"},
      {"obiettivo_treno_avanti 3020 velocita=40\n", riga_aggiunta, "multiplo di 50"},
      {"interruzione_linea 3700\n", riga_aggiunta, "durata="},
      {"interruzione_linea 3700 durata=20\n", riga_aggiunta, "18.5 e 22.6"},
      {"interruzione_linea 3700 durata=27-8\n", riga_aggiunta, "oltre la minima"},
      // Two outages within two sections are one to the pantographs.
      {"interruzione_linea 3700 durata=8\ninterruzione_linea 3800 durata=8\n", riga_aggiunta + 1, "come una"},
      {"precipitazione 120 150\n", riga_aggiunta, "fuori dai limiti"},
      {"precipitazione 120 50 luce=120\n", riga_aggiunta, "fuori dai limiti"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.righe);
    linea_compilata l;
    errore_linea e;
    ASSERT_FALSE(compila_linea(parte_linea + c.righe, nullptr, l, e));
    EXPECT_EQ(e.riga, c.riga) << e.messaggio;
    EXPECT_NE(e.messaggio.find(c.messaggio), std::string::npos) << e.messaggio;
  }
  // Three sections apart they are two.
  linea_compilata l;
  errore_linea e;
  EXPECT_TRUE(compila_linea(parte_linea + "interruzione_linea 3700 durata=8\ninterruzione_linea 3850 durata=8\n", nullptr, l, e))
      << e.messaggio;
}

// A level crossing's warning signal stands between a block signal and the crossing's own
// protection signal: a train ahead whose rear is past the warning signal holds the block
// signal behind it at stop, not the warning signal, which is no block signal.
TEST(LineaTrenoAvanti, IlTrenoAvantiTieneIlBloccoNonLAvvisoDelPassaggioALivello) {
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila_linea(parte_linea + "segnale 2300 verde\n"
                                          "passaggio_livello 4430 larghezza=8 barriere=intere protezione=130 avviso=1150\n",
                            nullptr, l, e))
      << e.messaggio;
  carica_linea_prova();
  segmenti_linea = l.segmenti;
  numero_tratti_linea = static_cast<int32_t>(l.segmenti.size()) - 1;
  // Block signal at 2,300 m, the crossing's warning signal at 3,150 m, its protection at 4,300 m.
  const int32_t blocco = 46, avviso = 63, protezione = 86;
  int32_t slot_blocco = 0, slot = 0;
  ASSERT_TRUE(cerca_oggetto_tratto(blocco, oggetto_segnale_linea, slot_blocco));
  ASSERT_TRUE(cerca_oggetto_tratto(avviso, oggetto_segnale_linea, slot));
  ASSERT_TRUE(cerca_oggetto_tratto(protezione, oggetto_segnale_linea, slot));
  EXPECT_EQ(tipo_segnale_governante(oggetto_tratto(blocco, slot_blocco)), 2);
  EXPECT_NE(tipo_segnale_governante(oggetto_tratto(avviso, slot)), 2);

  // The train ahead waiting with its head at 4,000 m, the driven train at 1,000 m.
  passo_tempo = 0.1;
  posizione_treno_avanti = 4000;
  in_marcia_treno_avanti = 0;
  distanza_avvio_treno_avanti = 1;
  fine_treno_avanti = 100000;
  scansione_obiettivi_treno_avanti = numero_tratti_linea;
  punto_ricerca_treno_avanti = 0;
  VeicoloProva::metti(1000);
  for (int i = 0; i < 100; ++i) treno_avanti();
  EXPECT_EQ(treno_avanti_segnale, 2300);
  mt_aspetto_segnale_linea(blocco, slot_blocco);
  EXPECT_EQ(aspetto_segnale[0] / 10, 2);
  EXPECT_EQ(stop_treno_avanti, -1);
}

}  // namespace
}  // namespace vardomix::prova_linea_treno_avanti
