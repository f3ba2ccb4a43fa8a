// Printing a train document where no printer exists, with the disk full: the driver is told
// that the print failed (the failed-print notice), no PDF or part of one is left, and the run
// goes on; with room again the same print is written. The full disk is the process's file size
// limit, which stops every write beyond it as a full disk does.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/stampa_documenti.h"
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
  ASSERT_EQ(finestre_richieste().size(), 1u) << "only the question";
  EXPECT_EQ(stampe().size(), 1u);
  EXPECT_GT(std::filesystem::file_size(ultimo_file_pdf()), 4096u);
  EXPECT_TRUE(errori.empty());
}

}  // namespace
}  // namespace vardomix::prova_stampa_non_riuscita
