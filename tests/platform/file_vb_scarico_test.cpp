// Files the program rewrites whole: the new content is on disk (flushed) under a temporary name
// before it takes the file's name, a flush that fails keeps the old file, and the temporaries a
// killed program left behind are removed at the next write of the file or when asked for the
// whole folder.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_vb.h"
#include "platform/superficie.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_file_vb_scarico {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> nomi(const std::string& cartella) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(cartella)) v.push_back(e.path().filename().string());
  std::sort(v.begin(), v.end());
  return v;
}

std::string byte_di(const std::string& percorso) {
  const auto d = leggi_file_intero(percorso);
  return d ? std::string(d->begin(), d->end()) : std::string("<missing>");
}

// A process id that no longer runs: a child that has ended and been waited for.
long long pid_finito() {
  const pid_t figlio = fork();
  if (figlio == 0) _exit(0);
  int stato = 0;
  waitpid(figlio, &stato, 0);
  return figlio;
}

// One way the program rewrites a file whole; `nuovo` is the content it writes.
struct scrittore {
  const char* nome;
  std::function<bool(const std::string& percorso)> scrivi;
  std::string nuovo;
};

std::string bmp_2x1() {
  Superficie s(2, 1, RGB(10, 20, 30));
  const std::string p = fs::temp_directory_path() / ("vardomix-bmp-" + std::to_string(getpid()) + ".bmp");
  EXPECT_TRUE(s.salva_bmp(p));
  const std::string b = byte_di(p);
  fs::remove(p);
  return b;
}

std::vector<scrittore> scrittori(const std::string& origine_copia) {
  ScrittoreBinario binario;
  binario.scrivi(int32_t(0x01020304));
  binario.scrivi(std::string("voce"));
  const std::vector<uint8_t> b = binario.dati();
  return {
      {"testo", [](const std::string& p) { return scrivi_file_intero(p, std::string("nuovo testo")); }, "nuovo testo"},
      {"byte", [](const std::string& p) { return scrivi_file_intero(p, std::vector<uint8_t>{'a', 'b', 0, 'c'}); },
       std::string("ab\0c", 4)},
      {"righe", [](const std::string& p) { return scrivi_righe(p, {"uno", "due"}); }, "uno\r\ndue\r\n"},
      {"dump binario", [binario](const std::string& p) { return binario.salva(p); }, std::string(b.begin(), b.end())},
      {"copia", [origine_copia](const std::string& p) { return copia_file(origine_copia, p); }, "contenuto copiato"},
      {"immagine", [](const std::string& p) { return Superficie(2, 1, RGB(10, 20, 30)).salva_bmp(p); }, bmp_2x1()},
  };
}

TEST(ScritturaIntera, IlNuovoContenutoESulDiscoPrimaDiPrendereIlNome) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("riscritti/origine.txt", "contenuto copiato"));
  const std::string dir = cartella.nativo("riscritti");
  for (const scrittore& s : scrittori(cartella.nativo("riscritti/origine.txt"))) {
    SCOPED_TRACE(s.nome);
    const std::string file = dir + "/file.dat";
    ASSERT_TRUE(cartella.scrivi("riscritti/file.dat", "vecchio"));
    const std::vector<std::string> prima = nomi(dir);

    // The flush sees the temporary beside the file, whole, with the file still the old one.
    std::vector<std::string> scaricati;
    std::string nel_temporaneo, nel_file;
    imposta_scarico_su_disco_prova([&](const std::string& t) {
      scaricati.push_back(t);
      nel_temporaneo = byte_di(t);
      nel_file = byte_di(file);
      return true;
    });
    const bool scritto = s.scrivi(file);
    imposta_scarico_su_disco_prova({});
    EXPECT_TRUE(scritto);
    ASSERT_EQ(scaricati.size(), 1u);
    EXPECT_EQ(fs::path(scaricati[0]).parent_path(), fs::path(dir));
    EXPECT_NE(fs::path(scaricati[0]).filename(), "file.dat");
    EXPECT_EQ(nel_temporaneo, s.nuovo);
    EXPECT_EQ(nel_file, "vecchio");
    EXPECT_EQ(byte_di(file), s.nuovo);
    EXPECT_EQ(nomi(dir), prima) << "no temporary is left";

    // A flush that fails (the disk full, an I/O error) keeps the old file and leaves nothing.
    ASSERT_TRUE(cartella.scrivi("riscritti/file.dat", "vecchio"));
    imposta_scarico_su_disco_prova([](const std::string&) { return false; });
    const bool fallito = s.scrivi(file);
    imposta_scarico_su_disco_prova({});
    EXPECT_FALSE(fallito);
    EXPECT_EQ(byte_di(file), "vecchio");
    EXPECT_EQ(nomi(dir), prima);
  }
}

TEST(ScritturaIntera, ITemporaneiAbbandonatiSiRimuovono) {
  CartellaProva cartella;
  const std::string morto = std::to_string(pid_finito());
  const std::string vivo = std::to_string(getpid());
  struct voce {
    std::string nome;
    bool alla_scrittura;  // gone after the next write of a.txt
    bool alla_pulizia;    // gone after the folder is cleaned
  };
  const std::vector<voce> voci = {
      {".a.txt.tmp-" + morto + "-0", true, true},        // a killed write of a.txt
      {".a.txt.tmp-" + morto + "-17", true, true},
      {".b.txt.tmp-" + morto + "-3", false, true},       // of another file
      {"sotto/.c.bmp.tmp-" + morto + "-1", false, true},  // in a subfolder
      {".a.txt.tmp-" + vivo + "-99", false, false},      // of a program still running
      {"a.txt.tmp-" + morto + "-1", false, false},       // names of other kinds
      {".a.txt.tmp-x-1", false, false},
      {".a.txt.tmp-" + morto, false, false},
      {".a.txt.bak", false, false},
  };
  for (const voce& v : voci) ASSERT_TRUE(cartella.scrivi("d/" + v.nome, "mezzo scritto"));
  const std::string dir = cartella.nativo("d");

  ASSERT_TRUE(scrivi_file_intero(dir + "/a.txt", std::string("intero")));
  EXPECT_EQ(byte_di(dir + "/a.txt"), "intero");
  for (const voce& v : voci) EXPECT_EQ(fs::exists(dir + "/" + v.nome), !v.alla_scrittura) << v.nome;

  rimuovi_temporanei_abbandonati(dir);
  for (const voce& v : voci) EXPECT_EQ(fs::exists(dir + "/" + v.nome), !v.alla_pulizia) << v.nome;
  EXPECT_EQ(byte_di(dir + "/a.txt"), "intero");
}

// The writer of a temporary is its process, not the bare id the system may give to another
// process once the writer has ended: a temporary named with the id of a live process that
// started at another time is a leftover and goes, whoever now runs under that id (this test's
// own process, or a child still running); the temporaries of the running writers stay until
// they end.
TEST(ScritturaIntera, UnTemporaneoIlCuiIdENatoDiNuovoSiRimuove) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("r/a.txt", "vecchio"));
  const std::string dir = cartella.nativo("r");
  // A child that takes a temporary of a.txt as a writer does, writes half of it and stays.
  int canale[2];
  ASSERT_EQ(pipe(canale), 0);
  const pid_t figlio = fork();
  if (figlio == 0) {
    const std::string t = nuovo_temporaneo(dir + "/a.txt");
    std::FILE* f = t.empty() ? nullptr : std::fopen(t.c_str(), "wb");
    const bool scritto = f != nullptr && std::fputs("del fig", f) >= 0 && std::fclose(f) == 0;
    const std::string nome = scritto ? fs::path(t).filename().string() : std::string();
    if (write(canale[1], nome.data(), nome.size()) < 0) _exit(1);
    close(canale[1]);
    for (;;) pause();
  }
  ASSERT_GT(figlio, 0);
  close(canale[1]);
  std::string del_figlio(256, '\0');
  const ssize_t letti = read(canale[0], del_figlio.data(), del_figlio.size());
  close(canale[0]);
  del_figlio.resize(size_t(std::max<ssize_t>(letti, 0)));
  const auto finisci_figlio = [&] {
    kill(figlio, SIGKILL);
    int stato = 0;
    waitpid(figlio, &stato, 0);
  };
  if (del_figlio.empty()) finisci_figlio();
  ASSERT_FALSE(del_figlio.empty()) << "the child's temporary";

  // The names: ".a.txt.tmp-<pid>-<start>-<n>"; the same id with another start is another process.
  const std::string mio = fs::path(nuovo_temporaneo(dir + "/a.txt")).filename().string();
  const auto altro_avvio = [](const std::string& nome) {
    const size_t a = nome.find('-', nome.rfind(".tmp-") + 5) + 1, b = nome.rfind('-');
    return nome.substr(0, a) + std::to_string(std::stoull(nome.substr(a, b - a)) + 1) + nome.substr(b);
  };
  const std::string mio_altro = altro_avvio(mio), figlio_altro = altro_avvio(del_figlio);
  const std::string morto = ".a.txt.tmp-" + std::to_string(pid_finito()) + "-1234-5";
  for (const std::string& n : {mio, mio_altro, figlio_altro, morto}) ASSERT_TRUE(cartella.scrivi("r/" + n, "mezzo"));
  EXPECT_EQ(std::count(mio.begin(), mio.end(), '-'), 3) << mio;
  const auto resta = [&](const std::string& n) { return fs::exists(dir + "/" + n); };

  ASSERT_TRUE(scrivi_file_intero(dir + "/a.txt", std::string("intero")));
  EXPECT_TRUE(resta(mio));
  EXPECT_TRUE(resta(del_figlio)) << "its writer still runs";
  EXPECT_FALSE(resta(mio_altro)) << "this process's id, another process's temporary";
  EXPECT_FALSE(resta(figlio_altro)) << "the child's id, another process's temporary";
  EXPECT_FALSE(resta(morto));
  EXPECT_EQ(destinazione_temporaneo(dir + "/" + mio), dir + "/a.txt");
  EXPECT_EQ(destinazione_temporaneo(dir + "/" + mio_altro), "");

  // The same at the program's start, over the folder; the child's goes once it has ended.
  ASSERT_TRUE(cartella.scrivi("r/" + mio_altro, "mezzo"));
  rimuovi_temporanei_abbandonati(dir);
  EXPECT_FALSE(resta(mio_altro));
  EXPECT_TRUE(resta(del_figlio));
  finisci_figlio();
  rimuovi_temporanei_abbandonati(dir);
  EXPECT_FALSE(resta(del_figlio));
  EXPECT_TRUE(resta(mio));
  EXPECT_EQ(byte_di(dir + "/a.txt"), "intero");
}

// A temporary for another writer: free, beside its target, confirmed only when whole and
// accepted, removed otherwise.
TEST(ScritturaIntera, TemporaneoDiUnAltroScrittore) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("t/uscita.pdf", "vecchio"));
  const std::string file = cartella.nativo("t/uscita.pdf");
  struct caso {
    const char* nome;
    bool scarico, accettato, riuscito;
  };
  for (const caso c : {caso{"accettato", true, true, true}, caso{"rifiutato", true, false, false},
                       caso{"scarico non riuscito", false, true, false}}) {
    SCOPED_TRACE(c.nome);
    const std::string t = nuovo_temporaneo(file);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(fs::path(t).parent_path(), fs::path(file).parent_path());
    EXPECT_FALSE(fs::exists(t));
    EXPECT_EQ(destinazione_temporaneo(t), file);
    ASSERT_TRUE(cartella.scrivi("t/" + fs::path(t).filename().string(), "nuovo"));
    imposta_scarico_su_disco_prova([&](const std::string&) { return c.scarico; });
    std::string verificato;
    const bool r = conferma_temporaneo(t, [&](const std::vector<uint8_t>& d) {
      verificato.assign(d.begin(), d.end());
      return c.accettato;
    });
    imposta_scarico_su_disco_prova({});
    EXPECT_EQ(r, c.riuscito);
    if (c.scarico) {
      EXPECT_EQ(verificato, "nuovo");
    }
    EXPECT_FALSE(fs::exists(t));
    EXPECT_EQ(byte_di(file), c.riuscito ? "nuovo" : "vecchio");
    ASSERT_TRUE(cartella.scrivi("t/uscita.pdf", "vecchio"));
  }
  // Only a temporary made for a target is confirmed.
  ASSERT_TRUE(cartella.scrivi("t/altro", "x"));
  EXPECT_EQ(destinazione_temporaneo(file), "");
  EXPECT_FALSE(conferma_temporaneo(cartella.nativo("t/altro")));
  EXPECT_EQ(byte_di(cartella.nativo("t/altro")), "x");
}

}  // namespace
}  // namespace vardomix::prova_file_vb_scarico
