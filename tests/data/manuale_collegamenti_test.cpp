// The manual (README.md and doc/*.md) as a reader follows it: every relative link and picture
// names a file of the source tree, and a link to a #section names a heading of its page, by the
// anchor a Markdown viewer gives that heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vardomix::prova_manuale_collegamenti {
namespace {

namespace fs = std::filesystem;

const fs::path radice_sorgenti = fs::path(VARDOMIX_FIXTURES) / ".." / "..";

std::vector<std::string> righe_di(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> righe;
  for (std::string r; std::getline(in, r);) righe.push_back(r);
  return righe;
}

// The lines that are prose: fenced blocks and indented code are left out.
std::vector<std::string> righe_di_testo(const std::vector<std::string>& righe) {
  std::vector<std::string> testo;
  bool recinto = false;
  for (const std::string& r : righe) {
    if (r.rfind("```", 0) == 0) {
      recinto = !recinto;
      continue;
    }
    if (recinto || r.rfind("    ", 0) == 0) continue;
    testo.push_back(r);
  }
  return testo;
}

// Inline code spans removed, so a bracket inside `...` is no link.
std::string senza_codice(const std::string& r) {
  std::string s;
  bool codice = false;
  for (char c : r) {
    if (c == '`') codice = !codice;
    else if (!codice) s += c;
  }
  return s;
}

// The code point at s[i] (UTF-8) and its length.
char32_t punto_codice(const std::string& s, size_t i, size_t& n) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    n = 1;
    return b;
  }
  n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
  char32_t c = b & (0x3F >> (n - 1));
  for (size_t k = 1; k < n && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return c;
}

// Letters and digits keep their place in an anchor; of the rest only blanks (as hyphens),
// hyphens and underscores stay. The pages write Latin letters only; every other character
// they use (dashes, quotes, arrows, signs) is punctuation to an anchor.
bool lettera(char32_t c) {
  if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0 || c == '_';
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

std::string ancora(const std::string& titolo) {
  std::string a;
  for (size_t i = 0; i < titolo.size();) {
    size_t n = 1;
    char32_t c = punto_codice(titolo, i, n);
    if (c == ' ') {
      a += '-';
    } else if (c == '-') {
      a += '-';
    } else if (lettera(c)) {
      if (c < 0x80) {
        a += static_cast<char>(std::tolower(static_cast<int>(c)));
      } else {
        if (c >= 0xC0 && c <= 0xDE) c += 0x20;  // Latin-1 capitals
        std::string u = titolo.substr(i, n);
        if (n == 2) {
          u[0] = static_cast<char>(0xC0 | (c >> 6));
          u[1] = static_cast<char>(0x80 | (c & 0x3F));
        }
        a += u;
      }
    }
    i += n;
  }
  return a;
}

// The anchors of a page's headings, repeated titles numbered as the viewers number them.
std::set<std::string> ancore_di(const fs::path& file) {
  std::set<std::string> ancore;
  std::map<std::string, int> viste;
  for (const std::string& r : righe_di_testo(righe_di(file))) {
    if (r.empty() || r[0] != '#') continue;
    const size_t inizio = r.find_first_not_of('#');
    if (inizio == std::string::npos || r[inizio] != ' ') continue;
    std::string titolo = senza_codice(r.substr(inizio + 1));
    titolo.erase(std::remove(titolo.begin(), titolo.end(), '*'), titolo.end());
    const std::string a = ancora(titolo);
    const int n = viste[a]++;
    ancore.insert(n == 0 ? a : a + "-" + std::to_string(n));
  }
  return ancore;
}

struct collegamento {
  std::string pagina, destinazione;
  int riga;
};

// Every [text](target) and ![text](target) of a page.
std::vector<collegamento> collegamenti_di(const fs::path& file, const std::string& nome) {
  std::vector<collegamento> trovati;
  int numero = 0;
  bool recinto = false;
  for (const std::string& grezza : righe_di(file)) {
    ++numero;
    if (grezza.rfind("```", 0) == 0) {
      recinto = !recinto;
      continue;
    }
    if (recinto || grezza.rfind("    ", 0) == 0) continue;
    const std::string r = senza_codice(grezza);
    for (size_t k = r.find("]("); k != std::string::npos; k = r.find("](", k + 2)) {
      const size_t fine = r.find(')', k + 2);
      if (fine == std::string::npos) break;
      std::string d = r.substr(k + 2, fine - k - 2);
      if (const size_t spazio = d.find(' '); spazio != std::string::npos) d.resize(spazio);  // a title
      trovati.push_back({nome, d, numero});
    }
  }
  return trovati;
}

std::vector<fs::path> pagine_del_manuale() {
  std::vector<fs::path> pagine = {radice_sorgenti / "README.md"};
  for (const auto& e : fs::directory_iterator(radice_sorgenti / "doc"))
    if (e.path().extension() == ".md") pagine.push_back(e.path());
  std::sort(pagine.begin(), pagine.end());
  return pagine;
}

TEST(ManualeCollegamenti, OgniCollegamentoEImmagineTrovaIlSuoFileEIlSuoTitolo) {
  const std::vector<fs::path> pagine = pagine_del_manuale();
  ASSERT_GT(pagine.size(), 5u) << "the manual's pages were not found under " << radice_sorgenti;
  std::ostringstream rotti;
  int contati = 0;
  for (const fs::path& pagina : pagine) {
    const std::string nome = fs::relative(pagina, radice_sorgenti).generic_string();
    for (const collegamento& c : collegamenti_di(pagina, nome)) {
      const std::string& d = c.destinazione;
      if (d.rfind("http://", 0) == 0 || d.rfind("https://", 0) == 0 || d.rfind("mailto:", 0) == 0) continue;
      ++contati;
      const size_t cancelletto = d.find('#');
      const std::string percorso = d.substr(0, cancelletto);
      const fs::path bersaglio = percorso.empty() ? pagina : pagina.parent_path() / percorso;
      if (!fs::exists(bersaglio)) {
        rotti << nome << ":" << c.riga << ": " << d << " (no such file)\n";
        continue;
      }
      if (cancelletto == std::string::npos) continue;
      const std::string a = d.substr(cancelletto + 1);
      if (bersaglio.extension() != ".md" || ancore_di(bersaglio).count(a) == 0)
        rotti << nome << ":" << c.riga << ": " << d << " (no such heading)\n";
    }
  }
  EXPECT_GT(contati, 20) << "hardly any links found: is the reading of the pages wrong?";
  EXPECT_EQ(rotti.str(), "");
}

// The anchors as the viewers make them, for the kinds of titles the pages have.
TEST(ManualeCollegamenti, AncoreDeiTitoli) {
  EXPECT_EQ(ancora("First drive: train 544, Prato Centrale to Vernio"), "first-drive-train-544-prato-centrale-to-vernio");
  EXPECT_EQ(ancora("Light engine 94541, Carmignanello – Vernio"), "light-engine-94541-carmignanello--vernio");
  EXPECT_EQ(ancora("Driving the E.645"), "driving-the-e645");
  EXPECT_EQ(ancora("Ca' di Lupo: più"), "ca-di-lupo-più");
  EXPECT_EQ(ancora("Città È"), "città-è");
}

}  // namespace
}  // namespace vardomix::prova_manuale_collegamenti
