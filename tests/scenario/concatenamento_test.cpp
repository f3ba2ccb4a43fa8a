// Scenario chaining and the train sheet.
#include <gtest/gtest.h>

#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/concatenamento.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_concatenamento {
namespace {

TEST(Concatenamento, DivisioneDelNomeDiFile) {
  struct Caso {
    const char* file;
    const char* percorso;  // nullptr: refused, the names stay as they were
    const char* treno;
  };
  const Caso casi[] = {
      {"Prato_Vaiano_544.da3", "Prato_Vaiano", "544"},
      {"Linea_R 12.si3", "Linea", "R 12"},
      {"Senzatratto.da3", nullptr, nullptr},
      {"_solo.da3", nullptr, nullptr},       // the only "_" is the first character
      {"a_b", nullptr, nullptr},             // no "." at all
      {"Linea_.da3", nullptr, nullptr},      // no train name
      {"..\\x_1.da3", nullptr, nullptr},     // would leave the scenario folder
      {"a/b_1.da3", nullptr, nullptr},
  };
  // A refused name asks whether to repeat the run: the answer here is Yes (the run goes on).
  imposta_risposta_finestre([](const std::string&, int, const std::string&) { return vbYes; });
  azzera_finestre_richieste();
  int rifiutati = 0;
  for (const Caso& c : casi) {
    rifiutati += c.percorso ? 0 : 1;
    nome_percorso = "prima";
    nome_treno = "dopo";
    nome_percorso_nome_treno(c.file);
    EXPECT_EQ(nome_percorso, c.percorso ? c.percorso : "prima") << c.file;
    EXPECT_EQ(nome_treno, c.treno ? c.treno : "dopo") << c.file;
  }
  EXPECT_EQ(static_cast<int>(finestre_richieste().size()), rifiutati);
  imposta_risposta_finestre(nullptr);
}

TEST(Concatenamento, RichiestaDelloScenarioSuccessivo) {
  scenario = tipo_scenario{};
  scenario.scritte[299] = "ab";  // fewer than 3 characters: no next scenario
  richiesta_carica_scenario = 0;
  esci_scenario = 0;
  scenario_successivo_caricato = 0;
  carica_scenario_successivo();
  EXPECT_EQ(richiesta_carica_scenario, 0);
  EXPECT_EQ(scenario_successivo_caricato, 0);
  scenario.scritte[299] = "Prato_Vaiano_546";
  tempo_fine_scenario = 6.5;
  carica_scenario_successivo();
  EXPECT_EQ(nome_percorso, "Prato_Vaiano");
  EXPECT_EQ(nome_treno, "546");
  EXPECT_EQ(richiesta_carica_scenario, -1);
  EXPECT_EQ(richiesta_scenario_salvato, 0);
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(scenario_successivo_caricato, 1);
  EXPECT_EQ(tempo_fine_scenario, 0);
  scenario_successivo_caricato = 0;
}

TEST(Concatenamento, SchedaTrenoDivisaInParti) {
  CartellaProva cartella;
  percorso_programma = cartella_base();
  nome_percorso = "Linea";
  nome_treno = "7";
  const std::string scheda = "scenari/Linea_7_scheda_treno.txt";
  ASSERT_TRUE(cartella.scrivi(scheda,
                              "Treno 7\r\n...................\r\nprima\r\n.............\r\nseconda\r\n"
                              "------.............------\r\n"));
  dividi_scheda_treno();
  EXPECT_EQ(*cartella.leggi("scenari/Linea_7_scheda_treno n1.txt"), "Treno 7\r\n");
  EXPECT_EQ(*cartella.leggi("scenari/Linea_7_scheda_treno n2.txt"), "prima\r\n");
  EXPECT_EQ(*cartella.leggi("scenari/Linea_7_scheda_treno n3.txt"), "seconda\r\n");
  EXPECT_EQ(*cartella.leggi("scenari/Linea_7_scheda_treno n4.txt"), "");  // the last part, empty
  EXPECT_FALSE(cartella.leggi("scenari/Linea_7_scheda_treno n5.txt").has_value());

  // Thirteen dots without the nineteen-dot mark: not a sheet to split.
  nome_treno = "8";
  ASSERT_TRUE(cartella.scrivi("scenari/Linea_8_scheda_treno.txt", "a\r\n.............\r\nb\r\n"));
  dividi_scheda_treno();
  EXPECT_FALSE(cartella.leggi("scenari/Linea_8_scheda_treno n1.txt").has_value());

  ASSERT_TRUE(cartella.scrivi("scenari/p.txt", "Prescrizioni: nessuna prescrizione\r\n"));
  ASSERT_TRUE(cartella.scrivi("scenari/p.rtf", "NESSUNA PRESCRIZIONE"));
  EXPECT_EQ(verifica_nessuna_prescrizione(percorso_programma + "\\scenari\\p.txt"), 1);
  EXPECT_EQ(verifica_nessuna_prescrizione(percorso_programma + "\\scenari\\p.rtf"), 0);
  EXPECT_EQ(verifica_scheda_non_compilata(percorso_programma + "\\scenari\\p.txt"), 0);
  EXPECT_EQ(verifica_scheda_non_compilata(percorso_programma + "\\scenari\\Linea_7_scheda_treno.txt"), 1);
  EXPECT_EQ(verifica_scheda_non_compilata(percorso_programma + "\\scenari\\manca.txt"), 0);
}

TEST(Concatenamento, SchedaDiSoliSeparatoriDivisaAlPiuInCentoParti) {
  CartellaProva cartella;
  percorso_programma = cartella_base();
  nome_percorso = "Linea";
  nome_treno = "9";
  // The mark line counts as a separator too: 501 separators.
  std::string testo = "...................\r\n";
  for (int i = 0; i < 500; ++i) testo += ".............\r\n";
  ASSERT_TRUE(cartella.scrivi("scenari/Linea_9_scheda_treno.txt", testo));
  dividi_scheda_treno();
  EXPECT_EQ(*cartella.leggi("scenari/Linea_9_scheda_treno n99.txt"), "");
  // The hundredth part keeps the separators left over as its lines.
  const auto ultima = cartella.leggi("scenari/Linea_9_scheda_treno n100.txt");
  ASSERT_TRUE(ultima.has_value());
  EXPECT_EQ(ultima->size(), size_t(501 - 99) * 15);
  EXPECT_FALSE(cartella.leggi("scenari/Linea_9_scheda_treno n101.txt").has_value());
}

}  // namespace
}  // namespace vardomix::prova_concatenamento
