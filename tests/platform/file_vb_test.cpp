/*
 * Exercises binary dumps, comma-separated fields, text lines, folder searches and whole-file
 * rewrites, mostly on real files in a CartellaProva folder. A Record travels through scrivi_record
 * into a ScrittoreBinario, to disk, and back through a LettoreBinario and leggi_record; the bytes
 * carry no field names or types, so both helpers must keep the same order. Other tests feed the
 * readers from memory to place cuts and separators exactly. The rewrite test changes limits of the
 * whole process and puts them back before it checks the outcome.
 */
#include "platform/file_vb.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <csignal>
#include <filesystem>

#include "tests/support/cartella_prova.h"

namespace prova_file_vb {

using namespace vardomix;

namespace {
// Taking int lets values above 127 and character literals share one list; the cast keeps the low
// byte of each.
std::vector<uint8_t> byte_di(std::initializer_list<int> valori) {
  std::vector<uint8_t> v;
  for (int x : valori) v.push_back(uint8_t(x));
  return v;
}

// Directory iteration has no fixed order, hence the sort before comparing with a literal list.
// Hidden files and folders are listed too, so a temporary left behind shows up as an extra name.
std::vector<std::string> nomi_nella_cartella(const std::string& cartella) {
  std::vector<std::string> nomi;
  for (const auto& voce : std::filesystem::directory_iterator(cartella))
    nomi.push_back(voce.path().filename().string());
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

// One field for each kind of value the round trip covers; vuota is left empty to check that a
// zero-length string still takes its place in the dump.
struct Record {
  uint8_t b = 0;
  int16_t i = 0;
  int32_t l = 0;
  float f = 0;
  double d = 0;
  std::string s, vuota;
  std::array<int16_t, 3> a{};
};

void scrivi_record(ScrittoreBinario& w, const Record& r) {
  w.scrivi(r.b);
  w.scrivi(r.i);
  w.scrivi(r.l);
  w.scrivi(r.f);
  w.scrivi(r.d);
  w.scrivi(r.s);
  w.scrivi(r.vuota);
  w.scrivi(r.a);
}

// The results of the single reads are not looked at here: the caller learns from troncato()
// whether the data ran short.
Record leggi_record(LettoreBinario& l) {
  Record r;
  l.leggi(r.b);
  l.leggi(r.i);
  l.leggi(r.l);
  l.leggi(r.f);
  l.leggi(r.d);
  l.leggi(r.s);
  l.leggi(r.vuota);
  l.leggi(r.a);
  return r;
}
}  // namespace

TEST(FileVb, OgniTipoDiCampoFaIlGiroCompleto) {
  CartellaProva cartella;
  Record r;
  r.b = 255;
  r.i = -12345;
  r.l = INT32_MIN;
  r.f = -1.5f;
  r.d = M_PI;
  // Bytes above 0x7F must come back unchanged, with no conversion to another encoding on the way.
  r.s = "Citt\xE0 \x80 \xC8";
  r.a = {1, -1, 32767};
  ScrittoreBinario w;
  scrivi_record(w, r);
  // The numbers take 19 bytes, s takes 2 + 9, the empty string just its 2-byte length, and the
  // array 3 * 2 with no count in front: 38 in all.
  EXPECT_EQ(w.dimensione(), size_t(1 + 2 + 4 + 4 + 8 + 2 + r.s.size() + 2 + 6));
  const std::string percorso = cartella.nativo("record.bin");
  ASSERT_TRUE(w.salva(percorso));
  auto l = LettoreBinario::da_file(percorso);
  ASSERT_TRUE(l);
  const Record letto = leggi_record(*l);
  EXPECT_EQ(letto.b, r.b);
  EXPECT_EQ(letto.i, r.i);
  EXPECT_EQ(letto.l, r.l);
  EXPECT_EQ(letto.f, r.f);
  EXPECT_EQ(letto.d, r.d);
  EXPECT_EQ(letto.s, r.s);
  EXPECT_EQ(letto.vuota, "");
  EXPECT_EQ(letto.a, r.a);
  // Both checks are needed: fine() alone is also true after a read that ran out of data, and
  // troncato() alone would not notice bytes left over.
  EXPECT_TRUE(l->fine());
  EXPECT_FALSE(l->troncato());

  // The layout: little-endian, no padding, strings as a 16-bit length and the bytes.
  ScrittoreBinario piccolo;
  piccolo.scrivi(int16_t(0x1234));
  piccolo.scrivi(int32_t(-2));
  piccolo.scrivi(std::string("ab"));
  piccolo.scrivi(1.0f);
  EXPECT_EQ(piccolo.dati(), byte_di({0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 'a', 'b', 0, 0, 0x80, 0x3F}));
}

TEST(FileVb, DatiTroncatiDannoZeriESegnanoIlTroncamento) {
  ScrittoreBinario w;
  w.scrivi(int32_t(7));
  w.scrivi(std::string("abc"));
  w.scrivi(2.5);
  const auto completo = w.dati();
  // The whole dump is 4 + (2 + 3) + 8 = 17 bytes, so cuts from 0 to 16 each lack at least the last
  // byte.
  for (size_t taglio = 0; taglio < completo.size(); ++taglio) {
    LettoreBinario l(std::vector<uint8_t>(completo.begin(), completo.begin() + long(taglio)));
    // None of the starting values is what an empty read gives, so a read that left its target
    // untouched would be noticed.
    int32_t n = -1;
    std::string s = "x";
    double d = -1;
    l.leggi(n);
    l.leggi(s);
    l.leggi(d);
    EXPECT_TRUE(l.troncato()) << taglio;
    EXPECT_TRUE(l.fine()) << taglio;
    EXPECT_EQ(n, taglio == 0 ? 0 : 7) << taglio;  // 7 sits in the first byte
    // The text starts at offset 6, after the number and the 16-bit length. A cut at 8 therefore
    // leaves "ab", while a cut at 5 leaves a length of 3 with no text behind it.
    const size_t byte_testo = taglio <= 6 ? 0 : std::min<size_t>(taglio - 6, 3);
    EXPECT_EQ(s, std::string("abc").substr(0, byte_testo)) << taglio;
    // The double fills offsets 9 to 16 and its nonzero bytes, 0x04 and 0x40, sit at 15 and 16. A
    // cut at 16 keeps the 0x04, so the value is no longer zero and is not compared.
    if (taglio <= 15) {
      EXPECT_EQ(d, 0.0) << taglio;  // 2.5 has its only set bytes last
    }
  }
  // A cut inside a number keeps the bytes that are there and zeroes the rest.
  LettoreBinario l(byte_di({0x34, 0x12, 0x56}));
  int32_t n = 0;
  l.leggi(n);
  EXPECT_EQ(n, 0x561234);
  uint8_t b = 9;
  l.leggi(b);
  EXPECT_EQ(b, 0);
  // Positioning past the end stays at the end.
  l.vai_a(1000);
  EXPECT_EQ(l.posizione(), 3u);
  EXPECT_EQ(l.rimanenti(), 0u);
}

TEST(FileVb, FileTroppoGrandiMancantiOCartelle) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("cento.bin", std::string(100, 'x')));
  // The limit is inclusive: 100 bytes pass with 100 and are refused with 99, giving no result at
  // all instead of the first 99 bytes.
  EXPECT_FALSE(LettoreBinario::da_file(cartella.nativo("cento.bin"), 99));
  EXPECT_FALSE(leggi_file_intero(cartella.nativo("cento.bin"), 99));
  ASSERT_TRUE(LettoreBinario::da_file(cartella.nativo("cento.bin"), 100));
  EXPECT_EQ(LettoreBinario::da_file(cartella.nativo("cento.bin"), 100)->dimensione(), 100u);
  EXPECT_FALSE(LettoreBinario::da_file(cartella.nativo("manca.bin")));
  EXPECT_FALSE(LettoreBinario::da_file(cartella.percorso()));
  EXPECT_FALSE(leggi_righe(cartella.percorso()));
  EXPECT_FALSE(LettoreCampi::da_file(cartella.nativo("manca.txt")));
  EXPECT_FALSE(leggi_file_intero(""));
  // A string longer than its length field can say is cut, and the dump stays readable.
  ScrittoreBinario w;
  w.scrivi(std::string(70000, 'y'));
  w.scrivi(uint8_t(5));
  // The stored length must match the bytes that follow. Were 70000 merely wrapped to 16 bits, it
  // would read 4464, and the 5 written next would be looked for inside the text.
  EXPECT_EQ(w.dimensione(), 2u + 65535u + 1u);
  LettoreBinario l(w.dati());
  std::string s;
  uint8_t b = 0;
  l.leggi(s);
  l.leggi(b);
  EXPECT_EQ(s.size(), 65535u);
  EXPECT_EQ(b, 5);
}

TEST(FileVb, LettoreDiCampi) {
  {
    LettoreCampi c("\"a b\", 12 ,  \"x,y\",3.5");
    std::string s;
    std::vector<std::string> campi;
    while (c.leggi(s)) campi.push_back(s);
    EXPECT_EQ(campi, (std::vector<std::string>{"a b", "12", "x,y", "3.5"}));
    EXPECT_TRUE(c.fine());
    EXPECT_FALSE(c.leggi(s));
    // The last field read was "3.5", so a failed read empties its target instead of leaving the
    // old value.
    EXPECT_EQ(s, "");
  }
  {
    LettoreCampi c("\"a b\", 12 ,  \"x,y\",3.5");
    std::string s;
    int32_t n = 0;
    double d = 0;
    EXPECT_TRUE(c.leggi(s));
    EXPECT_TRUE(c.leggi(n));
    EXPECT_TRUE(c.leggi(s));
    EXPECT_TRUE(c.leggi(d));
    EXPECT_EQ(n, 12);
    EXPECT_EQ(s, "x,y");
    EXPECT_EQ(d, 3.5);
    EXPECT_FALSE(c.leggi(d));
  }
  {
    // A quoted field runs over line ends; fields also end at line ends; empty lines hold
    // no field; a comma before a line end leaves an empty field; text after a closing
    // quote is dropped.
    LettoreCampi c("\"riga1\r\nriga2\",7\r\n\r\n  b ,\r\nc\n\"q\" coda\rultimo");
    std::vector<std::string> campi;
    std::string s;
    while (c.leggi(s)) campi.push_back(s);
    // The empty line after 7 adds nothing, the comma after b adds the "", and the lone \r ahead of
    // ultimo counts as a line end.
    EXPECT_EQ(campi, (std::vector<std::string>{"riga1\r\nriga2", "7", "b", "", "c", "q", "ultimo"}));
  }
  {
    // Numeric fields end at blanks as well; halves round to even.
    LettoreCampi c("(17) tromba, 0, 72\r\n12 34,2.5 , -3.5\r\n\"4\"\r\n");
    // A string field runs to the comma and keeps its inner blank, whereas 12 34 below gives two
    // numbers.
    std::string descrizione;
    int16_t maiuscole = -1, codice = -1;
    ASSERT_TRUE(c.leggi(descrizione));
    ASSERT_TRUE(c.leggi(maiuscole));
    ASSERT_TRUE(c.leggi(codice));
    EXPECT_EQ(descrizione, "(17) tromba");
    EXPECT_EQ(maiuscole, 0);
    EXPECT_EQ(codice, 72);
    int32_t n[5] = {};
    for (auto& x : n) EXPECT_TRUE(c.leggi(x));
    EXPECT_EQ(n[0], 12);
    EXPECT_EQ(n[1], 34);
    EXPECT_EQ(n[2], 2);
    EXPECT_EQ(n[3], -4);
    EXPECT_EQ(n[4], 4);
    // The line end after "4" does not count as one more field to read.
    EXPECT_TRUE(c.fine());
  }
  {
    // A quote that is never closed runs to the end of the data and still yields its field.
    LettoreCampi c("\"senza fine");
    std::string s;
    EXPECT_TRUE(c.leggi(s));
    EXPECT_EQ(s, "senza fine");
    EXPECT_FALSE(c.leggi(s));
  }
  // Strings are written in quotes and numbers bare, without the zero before the decimal point.
  EXPECT_EQ(campo_scritto("Prato_Vaiano") + "," + campo_scritto(0.5) + "," + campo_scritto(-2),
            "\"Prato_Vaiano\",.5,-2");
}

TEST(FileVb, RigheDiTesto) {
  CartellaProva cartella;
  struct Caso {
    const char* contenuto;
    std::vector<std::string> righe;
  };
  // A line end closes a line and does not open another, so "a\r\n" is one line and "\r\n\r\n" two
  // empty ones. The pair \r\n counts once, yet \n followed by \r\n is two ends.
  const Caso casi[] = {
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}}, {"a\r\n", {"a"}}, {"", {}}, {"\r\n\r\n", {"", ""}},
      {"x\n\r\ny", {"x", "", "y"}},
  };
  for (const auto& c : casi) {
    ASSERT_TRUE(cartella.scrivi("righe.txt", c.contenuto));
    const auto righe = leggi_righe(cartella.nativo("righe.txt"));
    // An empty file must give an empty list, which is distinct from the missing result of a failed
    // read.
    ASSERT_TRUE(righe);
    EXPECT_EQ(*righe, c.righe) << c.contenuto;
  }
  ASSERT_TRUE(scrivi_righe(cartella.nativo("scritte.txt"), {"uno", "", "tr\xE8"}));
  EXPECT_EQ(cartella.leggi("scritte.txt"), std::string("uno\r\n\r\ntr\xE8\r\n"));
}

TEST(FileVb, RicercaNellaCartella) {
  CartellaProva cartella;
  const std::string dir = "ricerca/";
  for (const char* nome :
       {"A.si3", "b.SIM", "c.Si3x", "d.txt", ".nascosto.si3", "File Lungo.sim", "citt\xC3\xA0.si3", "x.si"})
    ASSERT_TRUE(cartella.scrivi(dir + nome, "x"));
  // The folder's name fits the *.si3 pattern, so its absence from the results shows that folders
  // are left out.
  std::filesystem::create_directories(cartella.nativo(dir + "cartella.si3"));
  ::chmod(cartella.nativo(dir + "A.si3").c_str(), 0444);
  const std::string d = cartella.nativo("ricerca");
  struct Caso {
    const char* modello;
    std::vector<std::string> attesi;
  };
  // Names are UTF-8 on disk but come back with one byte per letter, \xE0 here. Matching ignores
  // case, accented letters included, and "?" stands for exactly one character, so *.si? takes
  // neither x.si nor c.Si3x. Results of several patterns are merged in one order that ignores
  // case.
  const Caso casi[] = {
      {"*.sim;*.SI3", {".nascosto.si3", "A.si3", "b.SIM", "citt\xE0.si3", "File Lungo.sim"}},
      {"?.si3", {"A.si3"}},
      {"*.si?", {".nascosto.si3", "A.si3", "b.SIM", "citt\xE0.si3", "File Lungo.sim"}},
      {"CITT\xC0*", {"citt\xE0.si3"}},
      {"*.*",
       {".nascosto.si3", "A.si3", "b.SIM", "c.Si3x", "citt\xE0.si3", "d.txt", "File Lungo.sim", "x.si"}},
      {"d.txt", {"d.txt"}},
      {"*.bmp", {}},
      {" *.txt ; ", {"d.txt"}},
  };
  for (const auto& c : casi) EXPECT_EQ(elenca_file(d, c.modello), c.attesi) << c.modello;
  EXPECT_TRUE(elenca_file(cartella.nativo("manca"), "*.*").empty());

  EXPECT_TRUE(esiste_file(cartella.nativo(dir + "d.txt")));
  EXPECT_FALSE(esiste_file(cartella.nativo(dir + "cartella.si3")));
  EXPECT_FALSE(esiste_file(cartella.nativo(dir + "manca.txt")));
  EXPECT_FALSE(esiste_file(""));
  EXPECT_TRUE(esiste_cartella(cartella.nativo(dir + "cartella.si3")));
  EXPECT_FALSE(esiste_cartella(cartella.nativo(dir + "d.txt")));
  EXPECT_EQ(dimensione_file(cartella.nativo(dir + "d.txt")), 1);
  EXPECT_EQ(dimensione_file(cartella.nativo(dir + "cartella.si3")), -1);
  EXPECT_EQ(dimensione_file(cartella.nativo(dir + "manca.txt")), -1);
  // The folder is empty, and a plain remove() would delete it, so the refusal has to come from
  // elimina_file itself.
  EXPECT_FALSE(elimina_file(cartella.nativo(dir + "cartella.si3")));
  EXPECT_TRUE(esiste_cartella(cartella.nativo(dir + "cartella.si3")));
  EXPECT_TRUE(elimina_file(cartella.nativo(dir + "d.txt")));
  EXPECT_FALSE(elimina_file(cartella.nativo(dir + "d.txt")));
  ASSERT_TRUE(copia_file(cartella.nativo(dir + "x.si"), cartella.nativo(dir + "copia.si")));
  EXPECT_EQ(cartella.leggi(dir + "copia.si"), std::string("x"));
  EXPECT_FALSE(copia_file(cartella.nativo(dir + "manca"), cartella.nativo(dir + "copia2")));
  // A copy whose source is missing must not leave an empty destination behind.
  EXPECT_FALSE(esiste_file(cartella.nativo(dir + "copia2")));
}

TEST(FileVb, RiscritturaAtomica) {
  CartellaProva cartella;
  ASSERT_TRUE(cartella.scrivi("atomica/dati.bin", std::string(1000, 'v')));
  const std::string percorso = cartella.nativo("atomica/dati.bin");
  ::chmod(percorso.c_str(), 0640);
  // A shorter new content leaves no tail of the old one, keeps the permissions, and
  // leaves no temporary file behind.
  ASSERT_TRUE(scrivi_file_intero(percorso, std::string("nuovo")));
  EXPECT_EQ(cartella.leggi("atomica/dati.bin"), std::string("nuovo"));
  struct stat info {};
  ASSERT_EQ(::stat(percorso.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and keeps the permission bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(nomi_nella_cartella(cartella.nativo("atomica")), (std::vector<std::string>{"dati.bin"}));

  // Failures report false and create nothing.
  EXPECT_FALSE(scrivi_file_intero(cartella.nativo("manca/dati.bin"), std::string("x")));
  EXPECT_FALSE(std::filesystem::exists(cartella.nativo("manca")));
  std::filesystem::create_directories(cartella.nativo("atomica/cartella"));
  EXPECT_FALSE(scrivi_file_intero(cartella.nativo("atomica/cartella"), std::string("x")));
  EXPECT_TRUE(esiste_cartella(cartella.nativo("atomica/cartella")));
  // A path ending in a slash names no file to write.
  EXPECT_FALSE(scrivi_file_intero(cartella.nativo("atomica/"), std::string("x")));
  EXPECT_EQ(nomi_nella_cartella(cartella.nativo("atomica")),
            (std::vector<std::string>{"cartella", "dati.bin"}));

  // A write that fails half-way (here: the file size limit of the process, which binds
  // root too) leaves the old file whole and no temporary file.
  rlimit prima{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prima), 0);
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit returns an
  // error instead.
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit stretto = prima;
  // Lowering just the soft limit lets the process raise it again without privileges.
  stretto.rlim_cur = 3;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &stretto), 0);
  // The result is kept and checked later, because the test's own output could hit the 3-byte limit
  // as well.
  const bool scritto = scrivi_file_intero(percorso, std::string(1000, 'z'));
  ::setrlimit(RLIMIT_FSIZE, &prima);
  // The handler comes back after the limit, so that no write in between can raise the signal with
  // its default action.
  std::signal(SIGXFSZ, gestore);
  EXPECT_FALSE(scritto);
  EXPECT_EQ(cartella.leggi("atomica/dati.bin"), std::string("nuovo"));
  EXPECT_EQ(nomi_nella_cartella(cartella.nativo("atomica")),
            (std::vector<std::string>{"cartella", "dati.bin"}));

  // In a folder that cannot be written the old file stays whole too (not testable as root,
  // who writes anywhere).
  if (::geteuid() != 0) {
    ::chmod(cartella.nativo("atomica").c_str(), 0555);
    // The file's own mode would still let its owner write it in place; the refusal comes from the
    // folder, where the temporary cannot be created.
    EXPECT_FALSE(scrivi_file_intero(percorso, std::string("altro")));
    ::chmod(cartella.nativo("atomica").c_str(), 0755);
    EXPECT_EQ(cartella.leggi("atomica/dati.bin"), std::string("nuovo"));
  }
}

}  // namespace prova_file_vb
