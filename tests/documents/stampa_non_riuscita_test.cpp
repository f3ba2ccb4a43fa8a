// Printing where no printer exists: each print is written as a PDF file in the program folder,
// and a notice at its end tells the driver which file it is. With the disk full the driver is
// told that the print failed (the failed-print notice), no PDF or part of one is left, and the
// run goes on; with room again the same print is written. The full disk is the process's file
// size limit, which stops every write beyond it as a full disk does.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "documents/stampa_documenti.h"
#include "documents/testi_guida.h"
#include "documents/visore_documenti.h"
#include "frame/finestra_principale.h"
#include "frame/menu.h"
#include "frame/stato_frame.h"
#include "frame/tastiera_mouse.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/stampa.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_stampa_non_riuscita {
namespace {

class StampaNonRiuscita : public ProvaProgramma {
 protected:
  void SetUp() override {
    if (stampante_installata()) GTEST_SKIP() << "this system has a printer";
    prepara_finestre();
    sistema_finestre();
    carica_scenario_predefinito();
    tipo_mezzo = "444R";
    menu_attiva();
    risposta_si_no = vbYes;  // "print the shown document?"
  }
  void TearDown() override {
    chiudi_finestre();
    rilascia_finestre();
  }
  std::vector<std::string> stampe() const {
    std::vector<std::string> v;
    for (const auto& e : std::filesystem::directory_iterator(cartella.percorso())) {
      const std::string nome = e.path().filename().string();
      if (nome.find("stampa_") != std::string::npos) v.push_back(nome);
    }
    return v;
  }
};

TEST_F(StampaNonRiuscita, SuUnDiscoPienoLaStampaDiceCheNonERiuscita) {
  d__Click(1);  // the timetable
  azzera_finestre_richieste();
  rlimit prima{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit pieno = prima;
  pieno.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &pieno), 0);
  Command6_Click();
  ::setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);

  std::vector<std::string> caselle;
  for (const auto& f : finestre_richieste()) caselle.push_back(f.prompt);
  EXPECT_EQ(caselle, (std::vector<std::string>{testi(196), testi(1199)}));
  EXPECT_EQ(finestre_richieste().back().stile, vbOKOnly + vbInformation);
  EXPECT_EQ(ultimo_file_pdf(), "");
  EXPECT_TRUE(stampe().empty()) << stampe().front();

  azzera_finestre_richieste();
  Command6_Click();
  ASSERT_EQ(finestre_richieste().size(), 2u) << "the question and where the print went";
  EXPECT_EQ(finestre_richieste()[1].prompt, testi(1169) + "\r\n" + ultimo_file_pdf());
  EXPECT_EQ(stampe().size(), 1u);
  EXPECT_GT(std::filesystem::file_size(ultimo_file_pdf()), 4096u);
  EXPECT_TRUE(errori.empty());
}

// Each print action ends with one notice naming the files it wrote, in the program folder: the
// shown document (one file), the short instructions of the help window (two jobs, the first of
// them only readies the printer and writes nothing), and all the documents of the three lists
// (three files).
TEST_F(StampaNonRiuscita, LaStampaDiceInQualeFileESalvata) {
  struct caso {
    const char* nome;
    std::function<void()> stampa;
    size_t file;
  };
  const caso casi[] = {
      {"documento", [] { d__Click(1); Command6_Click(); }, 1},
      {"istruzioni brevi", [] { istruzioni_brevi_programma__Click(); Command9_Click(); }, 1},
      {"tre elenchi", [] { d__Click(1); Command16_Click(); }, 3},
  };
  for (const caso& c : casi) {
    const std::vector<std::string> prima = stampe();
    azzera_finestre_richieste();
    c.stampa();
    const std::vector<std::string> dopo = stampe();
    ASSERT_EQ(dopo.size(), prima.size() + c.file) << c.nome;
    std::vector<std::string> avvisi;
    for (const auto& f : finestre_richieste())
      if (f.prompt.rfind(testi(1169), 0) == 0) avvisi.push_back(f.prompt);
    ASSERT_EQ(avvisi.size(), 1u) << c.nome;
    EXPECT_EQ(finestre_richieste().back().prompt, avvisi[0]) << c.nome << ": the notice comes last";
    // The lines after the notice's text: the new files, each where the notice says.
    std::vector<std::string> nuovi, detti;
    for (const std::string& nome : dopo)
      if (std::find(prima.begin(), prima.end(), nome) == prima.end()) nuovi.push_back(nome);
    for (size_t i = avvisi[0].find("\r\n"); i != std::string::npos;) {
      const size_t fine = avvisi[0].find("\r\n", i + 2);
      const std::filesystem::path detto = avvisi[0].substr(i + 2, fine == std::string::npos ? fine : fine - i - 2);
      EXPECT_TRUE(std::filesystem::equivalent(detto.parent_path(), cartella.percorso())) << detto;
      detti.push_back(detto.filename().string());
      i = fine;
    }
    std::sort(nuovi.begin(), nuovi.end());
    std::sort(detti.begin(), detti.end());
    EXPECT_EQ(detti, nuovi) << c.nome;
    chiudi_finestre();
  }
  EXPECT_TRUE(errori.empty());
}

}  // namespace
}  // namespace vardomix::prova_stampa_non_riuscita
