/*
 * Checks how paths as the program writes them, with backslashes, any letter case and single-byte
 * accented letters, become native UTF-8 paths, and how names and paths taken from data are
 * accepted or refused. CartellaProva supplies a folder that is already registered as the base when
 * a test begins. The base is shared state, so a test that registers another one puts the first
 * back before it ends.
 */
#include "platform/percorsi.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/support/cartella_prova.h"

namespace prova_percorsi {

using namespace vardomix;

TEST(Percorsi, OgniComponenteSenzaRiguardoAlleMaiuscole) {
  CartellaProva cartella;
  ASSERT_EQ(cartella_base_nativa(), cartella.percorso());
  ASSERT_TRUE(cartella.scrivi("help/testi.dat", "x"));
  // The name on disk is UTF-8, while the table asks for it with the single byte C0, a capital
  // letter. Finding it takes both a change of encoding and case folding beyond ASCII.
  ASSERT_TRUE(cartella.scrivi("scenari/citt\xC3\xA0.si3", "x"));
  // These two folders differ only in case, so the test needs a file system that tells them apart.
  ASSERT_TRUE(cartella.scrivi("Taf/tasti_taf.txt", "x"));
  ASSERT_TRUE(cartella.scrivi("TAF/tasti_TAF.txt", "x"));
  const std::string b = cartella_base();
  const std::string n = cartella.percorso();
  struct Caso {
    std::string programma, nativo;
  };
  // Each component is looked up by itself. For "taf" neither folder matches exactly, and TAF wins
  // because 'A' (0x41) sorts before 'a' (0x61). Repeated separators collapse into one, a trailing
  // one is kept, and an empty path stays empty.
  const Caso casi[] = {
      {b + "\\HELP\\Testi.DAT", n + "/help/testi.dat"},
      {b + "/Help/TESTI.dat", n + "/help/testi.dat"},
      {b + "\\scenari\\CITT\xC0.SI3", n + "/scenari/citt\xC3\xA0.si3"},
      {b + "\\TAF\\TASTI_TAF.TXT", n + "/TAF/tasti_TAF.txt"},  // the exact folder wins
      {b + "\\Taf\\tasti_taf.txt", n + "/Taf/tasti_taf.txt"},
      {b + "\\taf\\x", n + "/TAF/x"},                               // otherwise the first in byte order
      {b + "\\help\\Nuova\\File.TXT", n + "/help/Nuova/File.TXT"},  // missing parts as written
      {b + "\\scenari\\", n + "/scenari/"},
      {b + "\\\\help\\\\testi.dat", n + "/help/testi.dat"},
      {b, n},
      {"", ""},
  };
  for (const auto& c : casi) EXPECT_EQ(percorso_nativo(c.programma), c.nativo) << c.programma;

  // A path outside the registered folder is resolved the same way from the root.
  imposta_cartella_base("/nessuna/cartella");
  EXPECT_EQ(percorso_nativo(n + "\\HELP\\testi.dat"), n + "/help/testi.dat");
  imposta_cartella_base(n);
}

TEST(Percorsi, CartellaDelProgrammaConCaratteriFuoriCodePage) {
  CartellaProva cartella;
  const std::string greca = cartella.percorso() + "/\xCF\x84\xCE\xB1\xCF\x86";  // three Greek letters
  std::filesystem::create_directories(greca + "/sub");
  // The slash at the end is dropped when the folder is registered.
  imposta_cartella_base(greca + "/");
  EXPECT_EQ(cartella_base_nativa(), greca);
  const std::string b = cartella_base();
  // Each Greek letter becomes one question mark, so this form cannot be looked up on disk.
  // percorso_nativo must recognise the whole base as a prefix and put the native name in its
  // place.
  EXPECT_EQ(b, cartella.percorso() + "/???");
  EXPECT_EQ(percorso_nativo(b + "\\SUB\\a.txt"), greca + "/sub/a.txt");
  // Only a whole folder name counts as the prefix.
  EXPECT_EQ(percorso_nativo(b + "x\\a.txt").rfind(greca, 0), std::string::npos);
  imposta_cartella_base(cartella.percorso());
}

TEST(Percorsi, NomiDaiDati) {
  struct Caso {
    const char* nome;
    bool sicuro;
  };
  // Separators, colons, control characters and the two special names "." and ".." are refused.
  // Three dots are an ordinary name, and a single-byte accented letter is allowed.
  const Caso casi[] = {
      {"", false},    {".", false},       {"..", false},    {"a/b", false},         {"a\\b", false},
      {"c:x", false}, {"\x01", false},    {"a\x7F", false}, {"riga\nnuova", false}, {"Prato_Vaiano", true},
      {"544", true},  {"Citt\xE0", true}, {"a.b", true},    {"...", true},          {"Linea 1 (bis)", true},
  };
  for (const auto& c : casi) EXPECT_EQ(nome_sicuro(c.nome), c.sicuro) << c.nome;
}

TEST(Percorsi, DentroLaCartella) {
  struct Caso {
    const char* percorso;
    const char* cartella;
    bool dentro;
  };
  // Dots are resolved before comparing, and whole components are compared: "/px" is not in "/p",
  // while "/p/a/../../p/b" leaves the folder and comes back in. A ".." at the root stays at the
  // root. A relative path is not inside an absolute folder, and an empty argument on either side
  // gives false.
  const Caso casi[] = {
      {"/p/../x", "/p", false},
      {"/p/x", "/p", true},
      {"/p", "/p", true},
      {"/px", "/p", false},
      {"/p/./a/../b", "/p", true},
      {"/p/a/../../p/b", "/p", true},
      {"/p/..", "/p", false},
      {"/p/x", "/p/", true},
      {"/p//x", "/p", true},
      {"", "/p", false},
      {"/p/x", "", false},
      {"/a", "/", true},
      {"/p/a/b/../../../q", "/p", false},
      {"p/x", "/p", false},
      {"/../p/x", "/p", true},
  };
  for (const auto& c : casi)
    EXPECT_EQ(dentro_cartella(c.percorso, c.cartella), c.dentro) << c.percorso << " in " << c.cartella;
}

TEST(Percorsi, FileDeiDatiSoloRegolariEDentroLaCartellaDelProgramma) {
  CartellaProva cartella;
  namespace fs = std::filesystem;
  const std::string n = cartella.percorso();
  // The text starts with the program folder, yet the file lies outside it, so a plain prefix
  // comparison would accept it.
  const std::string fuori = n + "/../fuori.txt";  // beside the program folder
  ASSERT_TRUE(cartella.scrivi("scenari/a.txt", "x"));
  { std::ofstream(fuori) << "x"; }
  fs::create_symlink(n + "/scenari/a.txt", n + "/scenari/dentro.txt");
  // The link itself is inside the folder and its target outside, so the check has to follow links.
  fs::create_symlink(fuori, n + "/scenari/fuori.txt");
  // Opening a pipe for reading normally blocks until a writer appears, so it must be refused by
  // its type.
  ASSERT_EQ(mkfifo((n + "/scenari/tubo.txt").c_str(), 0600), 0);
  struct Caso {
    std::string percorso;
    bool sicuro;
  } casi[] = {
      {n + "/scenari/a.txt", true},        {n + "/scenari/dentro.txt", true},  // a link that stays inside
      {n + "/scenari/fuori.txt", false},   {fuori, false},
      {n + "/scenari/tubo.txt", false},    {n + "/scenari", false},
      {n + "/scenari/manca.txt", false},   {"", false},
  };
  for (const Caso& c : casi) EXPECT_EQ(file_dati_sicuro(c.percorso), c.sicuro) << c.percorso;
  // This file is beside the test folder, so it is removed separately.
  fs::remove(fuori);
}

}  // namespace prova_percorsi
