// Starting a program named by a scenario: only executable files, no shell, in the folder given.
#include "platform/processi.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vardomix::prova_processi {
namespace {

namespace fs = std::filesystem;

struct CartellaTemporanea {
  fs::path percorso;
  CartellaTemporanea() {
    char modello[] = "/tmp/vardomix-processi-XXXXXX";
    percorso = mkdtemp(modello);
  }
  ~CartellaTemporanea() {
    std::error_code e;
    fs::remove_all(percorso, e);
  }
};

void scrivi(const fs::path& p, const std::string& testo, fs::perms permessi) {
  std::ofstream(p, std::ios::binary) << testo;
  fs::permissions(p, permessi);
}

// Waits for the started program's trace (the program runs on its own; this only waits).
std::string attendi_file(const fs::path& p) {
  for (int i = 0; i < 1000 && !fs::exists(p); ++i) usleep(10000);
  for (int i = 0; i < 100; ++i) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    if (!s.str().empty() && s.str().back() == '\n') return s.str();
    usleep(10000);
  }
  return {};
}

TEST(Processi, StartsTheFileItselfInTheWorkingFolderWithoutAShell) {
  CartellaTemporanea t;
  // A name that a shell would split and run in two.
  const fs::path programma = t.percorso / "avvio; touch violato";
  scrivi(programma, "#!/bin/sh\npwd > partito.txt\n", fs::perms::owner_all);
  const fs::path lavoro = t.percorso / "lavoro";
  fs::create_directory(lavoro);

  ASSERT_TRUE(avvia_programma(programma.string(), lavoro.string()));
  EXPECT_EQ(attendi_file(lavoro / "partito.txt"), lavoro.string() + "\n");

  // No folder given: the program's own folder.
  ASSERT_TRUE(avvia_programma(programma.string(), ""));
  EXPECT_EQ(attendi_file(t.percorso / "partito.txt"), t.percorso.string() + "\n");
  EXPECT_FALSE(fs::exists(t.percorso / "violato"));
  EXPECT_FALSE(fs::exists(lavoro / "violato"));
}

TEST(Processi, RefusesWhatIsNotAnExecutableFile) {
  CartellaTemporanea t;
  const fs::path testo = t.percorso / "note.txt";
  scrivi(testo, "#!/bin/sh\ntouch eseguito\n", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path programma = t.percorso / "prog";
  scrivi(programma, "#!/bin/sh\ntouch eseguito\n", fs::perms::owner_all);
  const fs::path cartella = t.percorso / "cartella";
  fs::create_directory(cartella);
  fs::permissions(cartella, fs::perms::owner_all);

  struct Caso {
    std::string programma, lavoro;
  };
  const Caso casi[] = {
      {"", ""},
      {(t.percorso / "manca").string(), t.percorso.string()},
      {cartella.string(), t.percorso.string()},      // a folder, though "executable"
      {testo.string(), t.percorso.string()},         // not executable
      {programma.string(), (t.percorso / "manca").string()},  // missing working folder
      {programma.string(), testo.string()},          // working "folder" is a file
  };
  for (const Caso& caso : casi)
    EXPECT_FALSE(avvia_programma(caso.programma, caso.lavoro)) << caso.programma << " in " << caso.lavoro;
  EXPECT_FALSE(fs::exists(t.percorso / "eseguito"));
}

}  // namespace
}  // namespace vardomix::prova_processi
