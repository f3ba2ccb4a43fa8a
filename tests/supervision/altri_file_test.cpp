// The scenario's extra files by number, the files left out, the overflow of the documents to
// hand over; the external program of the scenario folder (its naming, the question asked
// once, the missing-file notice) and the change to the next scenario.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/file_vb.h"
#include "supervision/altri_file.h"
#include "tests/support/veicolo_prova.h"
#include "tests/supervision/eventi_prova.h"

namespace vardomix::prova::prova_altri_file {
namespace {

TEST(NumeroDopoParola, BlanksAndOtherCharactersBeforeTheNumber) {
  struct caso {
    const char* nome;
    const char* parola;
    int32_t numero;
  };
  const caso casi[] = {
      {"messaggio7.txt", "messaggio", 7},      {"messaggio 7.txt", "messaggio", 7},
      {"messaggio  7.txt", "messaggio", 7},    {"messaggio_n.07.rtf", "messaggio", 7},
      {"messaggio.txt", "messaggio", 0},       {"messaggio 7.5.txt", "messaggio", 8},
      {"suono3.wav", "suono", 3},              {"Modulo M40 consegnarit12.txt", "consegnarit", 12},
      {"immagine99999999999.bmp", "immagine", 2147483647}, {"note.txt", "messaggio", 0},
  };
  for (const caso& c : casi) EXPECT_EQ(numero_dopo_parola(c.nome, c.parola), c.numero) << c.nome;
}

class AltriFile : public ProvaEventi {};

TEST_F(AltriFile, IndexTableByNumberAndKind) {
  for (const char* nome : {"messaggio 7.txt", "messaggio12.rtf", "suono3.wav", "suono4.mp3", "consegnarit2.txt",
                           "immagine5.bmp", "note.txt", "scheda_treno.txt"})
    file_scenario(nome, "x");
  ASSERT_TRUE(cartella_->scrivi("scenari/Altra_1_messaggio9.txt", "x"));  // another scenario
  memorizza_altri_file();
  EXPECT_EQ(file_messaggi_scenario[7], "messaggio 7.txt");
  EXPECT_EQ(file_messaggi_scenario[12], "messaggio12.rtf");
  EXPECT_EQ(file_messaggi_scenario[9], "");
  EXPECT_EQ(file_suoni_scenario[3], "suono3.wav");
  EXPECT_EQ(file_suoni_scenario[4], "");
  EXPECT_EQ(file_consegne_scenario[2], "consegnarit2");
  EXPECT_EQ(file_immagini_scenario[5], "immagine5.bmp");
  EXPECT_TRUE(finestre_richieste().empty());
  EXPECT_TRUE(fatali.empty());
}

TEST_F(AltriFile, ReloadEmptiesTheLists) {
  file_scenario("messaggio7.txt", "x");
  memorizza_altri_file();
  ASSERT_EQ(file_messaggi_scenario[7], "messaggio7.txt");
  std::filesystem::remove(nativo("scenari/Linea_prova_1_messaggio7.txt"));
  memorizza_altri_file();
  EXPECT_EQ(file_messaggi_scenario[7], "");
}

// A kind word without a usable number: the file cannot be named by any object, so it is left
// out, the driver is told once, and the program goes on.
TEST_F(AltriFile, FilesWithoutAUsableNumberAreLeftOutAndReportedOnce) {
  for (const char* nome : {"immagine100.bmp", "messaggio.txt", "suono0.wav", "consegnarit60.txt", "messaggio3.txt"})
    file_scenario(nome, "x");
  memorizza_altri_file();
  EXPECT_TRUE(fatali.empty());
  EXPECT_EQ(file_messaggi_scenario[3], "messaggio3.txt");
  auto piene = [](const auto& lista) {
    return std::count_if(lista.begin(), lista.end(), [](const std::string& s) { return !s.empty(); });
  };
  EXPECT_EQ(piene(file_messaggi_scenario), 1);
  EXPECT_EQ(piene(file_immagini_scenario), 0);
  EXPECT_EQ(piene(file_suoni_scenario), 0);
  EXPECT_EQ(piene(file_consegne_scenario), 0);
  ASSERT_EQ(finestre_richieste().size(), 1u);
  const std::string& avviso = finestre_richieste()[0].prompt;
  for (const char* riga : {" 604 Linea_prova_1_immagine100.bmp", " 603 Linea_prova_1_messaggio.txt",
                           " 604 Linea_prova_1_suono0.wav", " 605 Linea_prova_1_consegnarit60.txt"})
    EXPECT_NE(avviso.find(riga), std::string::npos) << riga;
  EXPECT_EQ(avviso.find("messaggio3"), std::string::npos);
  memorizza_altri_file();
  EXPECT_EQ(finestre_richieste().size(), 1u);
}

TEST_F(AltriFile, TooManyDocumentsEndTheProgram) {
  for (int i = 1; i <= 58; ++i) documenti_treno[static_cast<size_t>(i)] = "documento";
  file_scenario("consegnarit1.txt", "x");
  memorizza_altri_file();
  EXPECT_TRUE(fatali.empty());  // 59 fit
  file_scenario("consegnarit2.txt", "x");
  memorizza_altri_file();
  ASSERT_EQ(fatali.size(), 1u);
  EXPECT_EQ(fatali[0].substr(0, 5), " 606 ");
}

// --- external program ------------------------------------------------------------------------

class ProgrammaEsterno : public ProvaEventi {
 protected:
  // An executable script of the scenario folder that leaves a mark in its working folder.
  void programma(const std::string& nome, bool eseguibile = true) {
    const std::string file = "scenari/Linea_prova_" + nome_treno + "_" + nome;
    ASSERT_TRUE(cartella_->scrivi(file, "#!/bin/sh\necho avviato > avviato.txt\n"));
    ::chmod(nativo(file).c_str(), eseguibile ? 0755 : 0644);
  }
  bool avviato() {
    const std::string segno = nativo("scenari/avviato.txt");
    for (int i = 0; i < 200; ++i) {  // the started process runs on its own: give it time
      if (std::filesystem::exists(segno)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  static int domande() {
    int n = 0;
    for (const auto& f : finestre_richieste()) n += (f.stile & vbYesNo) == vbYesNo ? 1 : 0;
    return n;
  }
  static int avvisi() {
    int n = 0;
    for (const auto& f : finestre_richieste()) n += (f.stile & vbInformation) == vbInformation ? 1 : 0;
    return n;
  }
};

TEST_F(ProgrammaEsterno, StartsAfterTheTriggerOnceTheDriverAgrees) {
  nome_treno = "2";  // a scenario of its own: the answer is remembered by scenario
  programma("eseguibile 3");
  risposta = [](int) { return vbYes; };
  aggiungi_oggetto(20, 105, 3, 0, 0, 30);  // from 1,030 m
  VeicoloProva::metti(1000);
  VeicoloProva treno(0.1);
  ASSERT_TRUE(treno.fino_a(10, 1030));
  EXPECT_EQ(domande(), 0);
  EXPECT_EQ(posizione_innesco_eseguibile, 1030);
  ASSERT_TRUE(treno.marcia(10, 0.2));
  EXPECT_EQ(posizione_innesco_eseguibile, 0);
  ASSERT_EQ(domande(), 1);
  const FinestraRichiesta& d = finestre_richieste().back();
  EXPECT_EQ(d.stile, vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_NE(d.prompt.find("Linea_prova_2_eseguibile 3"), std::string::npos);
  EXPECT_TRUE(avviato());
}

TEST_F(ProgrammaEsterno, NoByDefaultAndAskedOncePerScenario) {
  nome_treno = "3";
  programma("eseguibile1");
  aggiungi_oggetto(20, 105, 1, 0, 0, 10);
  aggiungi_oggetto(30, 105, 1, 0, 0, 10);
  VeicoloProva::metti(990);
  VeicoloProva treno(0.1);
  ASSERT_TRUE(treno.fino_a(10, 1600));
  EXPECT_EQ(domande(), 1);
  EXPECT_EQ(avvisi(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(std::filesystem::exists(nativo("scenari/avviato.txt")));
}

TEST_F(ProgrammaEsterno, StandstillFlagWaitsForTheStop) {
  nome_treno = "4";
  programma("eseguibile2");
  aggiungi_oggetto(20, 105, 2, 0, 1, 10);
  VeicoloProva::metti(990);
  VeicoloProva treno(0.1);
  ASSERT_TRUE(treno.fino_a(10, 1200));  // past the trigger and the section, still moving
  EXPECT_EQ(domande(), 0);
  EXPECT_EQ(posizione_innesco_eseguibile, 1010);
  ASSERT_TRUE(treno.sosta(0.3));
  EXPECT_EQ(domande(), 1);
}

// Not there, not executable, or a link leading out of the scenario folder: the notice, and
// the run goes on.
TEST_F(ProgrammaEsterno, MissingProgramGivesTheNotice) {
  nome_treno = "5";
  programma("eseguibile6", false);
  std::filesystem::create_symlink("/bin/true", nativo("scenari/Linea_prova_5_eseguibile7"));
  programma("eseguibile8.exe");
  for (int16_t n : {int16_t(6), int16_t(7), int16_t(8), int16_t(9)}) {
    SCOPED_TRACE(n);
    azzera_finestre_richieste();
    zona_eseguibile = 0;
    posizione_innesco_eseguibile = 0;
    togli_oggetti(20, 105);
    aggiungi_oggetto(20, 105, n, 1, 0, 10);
    posizione_treno = 1005;
    velocita_treno = 10;
    ogg_ep();
    posizione_treno = 1011;
    ogg_ep();
    ASSERT_EQ(finestre_richieste().size(), 1u);
    EXPECT_EQ(finestre_richieste()[0].prompt,
              "Lo scenario prevede un file che non \xE8 stato trovato. Il programma prosegue senza il file.");
    EXPECT_EQ(richiesta_pausa, 0);  // the pause comes only with a program to start
    EXPECT_EQ(esci_scenario, 0);
  }
}

// --- change of scenario --------------------------------------------------------------------------

TEST_F(AltriFile, ChangeOfScenarioAtTheNextRegisteredStop) {
  scenario.scritte[299] = "Altra_linea_7";
  aggiungi_oggetto(20, 106, 1);
  posizione_treno = 1010;
  posizione_partenza_successiva = 500;
  ogg_cambia_scenario();
  EXPECT_EQ(cambio_scenario_attivato, 1);
  EXPECT_EQ(posizione_partenza_successiva, 0);
  posizione_treno = 2000;
  ogg_cambia_scenario();
  EXPECT_EQ(esci_scenario, 0);
  posizione_partenza_successiva = 2100;  // the stop timer at the next stop
  ogg_cambia_scenario();
  EXPECT_EQ(posizione_partenza_successiva, 0);  // word 1 = 1: the next scenario starts at its own place
  EXPECT_EQ(esci_scenario, 1);
  EXPECT_EQ(richiesta_carica_scenario, -1);
  EXPECT_EQ(nome_percorso, "Altra_linea");
  EXPECT_EQ(nome_treno, "7");
}

}  // namespace
}  // namespace vardomix::prova::prova_altri_file
