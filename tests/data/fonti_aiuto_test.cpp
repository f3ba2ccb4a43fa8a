// The four sources of help say the same where a machine can tell: every shipped scenario is in
// the scenario table and in "?" › Istruzioni brevi; every key a vehicle chapter's key table names
// is bound in the installed key file; every key of a desk map is in its chapter's key table; a
// lamp the chapter calls never lit is never lit on the map, and the other way round; the desk
// mode's manual and key maps carry what the keyboard's do.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/testo_file.h"

#include "platform/rtf.h"

namespace vardomix::prova_fonti_aiuto {
namespace {

namespace fs = std::filesystem;

const fs::path programma = VARDOMIX_PROGRAMMA_BUILD;
const fs::path mappe = VARDOMIX_MAPPE_BUILD;
const fs::path sorgenti = VARDOMIX_SORGENTI;

std::string leggi(const std::string& percorso) { return prova::leggi_file(percorso); }
using prova::da_1252;

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> r;
  std::istringstream in(testo);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

std::string spazi_via(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> dividi(const std::string& s, const std::string& sep) {
  std::vector<std::string> parti;
  size_t da = 0;
  for (size_t i; (i = s.find(sep, da)) != std::string::npos; da = i + sep.size()) parti.push_back(s.substr(da, i - da));
  parti.push_back(s.substr(da));
  return parti;
}

// The cells of a Markdown table row ("| a | b |"); empty for any other line.
std::vector<std::string> celle(const std::string& riga) {
  if (riga.size() < 2 || riga[0] != '|') return {};
  std::vector<std::string> c;
  std::string cella;
  for (size_t i = 1; i < riga.size(); ++i) {
    if (riga[i] == '\\' && i + 1 < riga.size() && riga[i + 1] == '|') {
      cella += '|';
      ++i;
    } else if (riga[i] == '|') {
      c.push_back(spazi_via(cella));
      cella.clear();
    } else {
      cella += riga[i];
    }
  }
  return c;
}

// The rows of the tables of a page whose header's first cell is `prima`, each with the heading
// of its section.
struct riga_tabella {
  std::vector<std::string> celle;
  int numero = 0;
};
std::vector<riga_tabella> tabelle(const fs::path& pagina, const std::string& prima) {
  std::vector<riga_tabella> trovate;
  bool dentro = false;
  int n = 0;
  for (const std::string& r : righe(leggi(pagina))) {
    ++n;
    const std::vector<std::string> c = celle(r);
    if (c.empty()) {
      dentro = false;
      continue;
    }
    if (c[0] == prima) {
      dentro = true;
      continue;
    }
    if (!dentro || c[0].rfind("---", 0) == 0) continue;
    trovate.push_back({c, n});
  }
  return trovate;
}

// What "?" shows of an installed RTF, read by the program's own reader.
std::string testo_rtf(const fs::path& p) {
  QFile f(QString::fromStdString(p.string()));
  if (!f.open(QIODevice::ReadOnly)) return "";
  QTextDocument documento;
  if (!carica_rtf(documento, f.readAll())) return "";
  return documento.toPlainText().toStdString();
}

// --- keys --------------------------------------------------------------------------------------

using tasto = std::pair<int, int>;  // shift state, key code

// The bindings of an installed key file: command → keys.
std::map<int, std::set<tasto>> legami(const fs::path& file) {
  std::map<int, std::set<tasto>> l;
  for (const std::string& r : righe(leggi(file))) {
    if (r.rfind("\"(", 0) != 0) continue;
    const std::vector<std::string> numeri = dividi(r.substr(r.rfind('"') + 1), ",");
    if (numeri.size() != 3) continue;
    l[std::stoi(r.substr(2))].insert({std::stoi(numeri[1]), std::stoi(numeri[2])});
  }
  return l;
}

std::set<tasto> tutti(const std::map<int, std::set<tasto>>& l) {
  std::set<tasto> t;
  for (const auto& [comando, tasti] : l) t.insert(tasti.begin(), tasti.end());
  return t;
}

// A key as the manual writes it ("Ctrl+↑", "Shift+Space", "keypad 4", "F11", "Page Up", "Y"), or
// as the key file writes it ("Ctrl+freccia su", "Maiusc+barra spaziatrice", "tastierino 4",
// "Pag giù"). {0, -1}: not a key (words of a sentence).
tasto codice(std::string t) {
  int maiusc = 0;
  for (bool tolto = true; tolto;) {
    tolto = false;
    for (const auto& [prefisso, bit] : {std::pair{std::string("Ctrl+"), 2}, {std::string("Alt+"), 4}, {std::string("Shift+"), 1},
                                        {std::string("Maiusc+"), 1}})
      if (t.rfind(prefisso, 0) == 0) {
        maiusc |= bit;
        t = t.substr(prefisso.size());
        tolto = true;
      }
  }
  static const std::map<std::string, int> nomi = {
      {"Backspace", 8}, {"Tab", 9}, {"Enter", 13}, {"Pause", 19}, {"Space", 32}, {"Page Up", 33}, {"Page Down", 34},
      {"End", 35}, {"Home", 36}, {"←", 37}, {"↑", 38}, {"→", 39}, {"↓", 40}, {"Insert", 45}, {"Delete", 46},
      {"Pausa", 19}, {"barra spaziatrice", 32}, {"Pag su", 33}, {"Pag giù", 34}, {"Fine", 35}, {"freccia sinistra", 37},
      {"freccia su", 38}, {"freccia destra", 39}, {"freccia giù", 40}};
  if (auto n = nomi.find(t); n != nomi.end()) return {maiusc, n->second};
  if (t.size() == 1 && (std::isdigit(static_cast<unsigned char>(t[0])) || std::isupper(static_cast<unsigned char>(t[0]))))
    return {maiusc, t[0]};
  for (const char* k : {"keypad ", "Keypad ", "tastierino "}) {
    const size_t n = std::strlen(k);
    if (t.rfind(k, 0) == 0 && t.size() == n + 1 && std::isdigit(static_cast<unsigned char>(t[n]))) return {maiusc, 96 + t[n] - '0'};
  }
  if (t.size() >= 2 && t.size() <= 3 && t[0] == 'F' && std::all_of(t.begin() + 1, t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return {maiusc, 111 + std::stoi(t.substr(1))};
  return {0, -1};
}

// The keys a key-table cell names: "P or Pause", "Ctrl+0 / Ctrl+1", "H / J / K (held)",
// "keypad 4, 6, 1, 3", "B, F11 / F12 (held), 7 (held)", "Ctrl+F5 … Ctrl+F10". Words that are
// no key (Esc, the program's own; "mouse on the desk key") are left out.
std::vector<tasto> tasti_della_cella(std::string cella) {
  std::string senza;
  int tonde = 0;
  for (char c : cella) {
    if (c == '(') ++tonde;
    else if (c == ')') tonde = std::max(0, tonde - 1);
    else if (tonde == 0) senza += c;
  }
  for (const std::string sep : {" or ", " / ", ", ", " … "}) {
    std::string s;
    for (const std::string& p : dividi(senza, sep)) s += (s.empty() ? "" : "\n") + (sep == " … " ? p + "\n…" : p);
    senza = s;
  }
  std::vector<tasto> tasti;
  bool tastierino = false, intervallo = false;
  for (std::string t : righe(senza)) {
    t = spazi_via(t);
    if (t.empty()) continue;
    if (t == "…") {
      intervallo = true;
      continue;
    }
    if (tastierino && t.size() == 1 && std::isdigit(static_cast<unsigned char>(t[0]))) t = "keypad " + t;
    tastierino = t.rfind("keypad ", 0) == 0 || t.rfind("Keypad ", 0) == 0 || t.rfind("tastierino ", 0) == 0;
    const tasto k = codice(t);
    if (k.second < 0) continue;
    if (intervallo && !tasti.empty() && tasti.back().first == k.first && k.second > tasti.back().second)
      for (int c = tasti.back().second + 1; c < k.second; ++c) tasti.push_back({k.first, c});
    intervallo = false;
    tasti.push_back(k);
  }
  return tasti;
}

struct capitolo {
  const char* pagina;
  const char* titolo_tasti;
  std::vector<const char*> file_tasti;
  std::vector<const char*> mappe;
};

const std::vector<capitolo>& capitoli() {
  static const std::vector<capitolo> c = {
      {"doc/e444r.md", "Key", {"444r/tasti_444r.txt"}, {"e444r"}},
      {"doc/e646.md", "Key", {"646/tasti_646.txt", "645/tasti_645.txt"}, {"e646", "e645"}},
      {"doc/taf.md", "Key", {"Taf/tasti_TAF.txt"}, {"taf"}},
      {"doc/ale642.md", "Key", {"642/tasti_ale642.txt"}, {"ale642"}},
  };
  return c;
}

TEST(FontiAiuto, LeCelleDeiTastiComeIlManualeLeScrive) {
  const std::vector<std::pair<std::string, std::vector<tasto>>> casi = {
      {"P or Pause", {{0, 'P'}, {0, 19}}},
      {"Ctrl+0 / Ctrl+1 / Ctrl+2", {{2, '0'}, {2, '1'}, {2, '2'}}},
      {"H / J / K (held)", {{0, 'H'}, {0, 'J'}, {0, 'K'}}},
      {"keypad 4, 6, 1, 3", {{0, 100}, {0, 102}, {0, 97}, {0, 99}}},
      {"keypad 4 / 6, 1 / 3", {{0, 100}, {0, 102}, {0, 97}, {0, 99}}},
      {"B / 7 / L", {{0, 'B'}, {0, '7'}, {0, 'L'}}},
      {"B, F11 / F12 (held), 7 (held)", {{0, 'B'}, {0, 122}, {0, 123}, {0, '7'}}},
      {"Ctrl+F5 … Ctrl+F10", {{2, 116}, {2, 117}, {2, 118}, {2, 119}, {2, 120}, {2, 121}}},
      {"Shift+Space", {{1, 32}}},
      {"Maiusc+barra spaziatrice", {{1, 32}}},
      {"Ctrl+freccia giù", {{2, 40}}},
      {"tastierino 5", {{0, 101}}},
      {"Pag su", {{0, 33}}},
      {"Esc", {}},
      {"mouse on the desk key", {}},
  };
  for (const auto& [cella, attesi] : casi) EXPECT_EQ(tasti_della_cella(cella), attesi) << cella;
}

// Every key a chapter's key table names is bound in each installed key file it speaks for.
TEST(FontiAiuto, OgniTastoDelCapitoloNelFileDeiTasti) {
  std::ostringstream slegati;
  for (const capitolo& c : capitoli()) {
    const auto righe_tasti = tabelle(sorgenti / c.pagina, c.titolo_tasti);
    ASSERT_GT(righe_tasti.size(), 15u) << c.pagina << ": its key table was not found";
    for (const char* f : c.file_tasti) {
      const std::set<tasto> legati = tutti(legami(programma / f));
      ASSERT_FALSE(legati.empty()) << f;
      for (const riga_tabella& r : righe_tasti)
        for (const tasto& k : tasti_della_cella(r.celle[0]))
          if (!legati.count(k))
            slegati << c.pagina << ":" << r.numero << ": \"" << r.celle[0] << "\" names a key (shift " << k.first << ", code "
                    << k.second << ") bound to nothing in " << f << "\n";
    }
  }
  EXPECT_EQ(slegati.str(), "");
}

// The desk maps: each row's number and element (from the map's callout file), its desk label,
// meaning and keys (from the map's table).
struct riga_mappa {
  int numero = 0;
  std::string elemento, scritta, significato;
  std::vector<tasto> tasti;
};

std::vector<riga_mappa> righe_mappa(const std::string& nome) {
  std::map<int, std::string> elementi;
  for (const std::string& r : righe(leggi(mappe / (nome + ".txt")))) {
    const size_t a = r.find('"'), b = r.find('"', a + 1);
    if (r.empty() || !std::isdigit(static_cast<unsigned char>(r[0])) || b == std::string::npos) continue;
    elementi[std::stoi(r)] = r.substr(a + 1, b - a - 1);
  }
  std::vector<riga_mappa> m;
  for (const riga_tabella& r : tabelle(mappe / (nome + ".md"), "No.")) {
    if (r.celle.size() < 4) continue;
    riga_mappa v;
    v.numero = std::stoi(r.celle[0]);
    v.elemento = elementi[v.numero];
    v.scritta = r.celle[1];
    v.significato = r.celle[2];
    if (r.celle[3] != "—") v.tasti = tasti_della_cella(r.celle[3]);
    m.push_back(v);
  }
  return m;
}

// Every key of a desk map is named in its chapter's key table.
TEST(FontiAiuto, OgniTastoDellaMappaNelCapitolo) {
  std::ostringstream mancanti;
  for (const capitolo& c : capitoli()) {
    std::set<tasto> nominati;
    for (const riga_tabella& r : tabelle(sorgenti / c.pagina, c.titolo_tasti))
      for (const tasto& k : tasti_della_cella(r.celle[0])) nominati.insert(k);
    for (const char* nome : c.mappe) {
      const std::vector<riga_mappa> mappa = righe_mappa(nome);
      ASSERT_GT(mappa.size(), 40u) << nome;
      for (const riga_mappa& r : mappa)
        for (const tasto& k : r.tasti)
          if (!nominati.count(k))
            mancanti << nome << " map, " << r.numero << " (" << r.scritta << "): a key (shift " << k.first << ", code " << k.second
                     << ") that " << c.pagina << "'s key table does not name\n";
    }
  }
  EXPECT_EQ(mancanti.str(), "");
}

bool mai_accesa(const std::string& s) { return s.find("never lit") != std::string::npos || s.find("never lights") != std::string::npos; }

// A lamp the chapter's lamp table calls never lit is never lit on the map, and a map lamp that
// never lights is never lit in the chapter. Lamps are matched by the label on the desk.
TEST(FontiAiuto, LeSpieMaiAcceseConcordano) {
  std::ostringstream discordi;
  int confrontate = 0;
  for (const capitolo& c : capitoli()) {
    std::map<std::string, bool> capitolo_mai;  // label → never lit
    for (const riga_tabella& r : tabelle(sorgenti / c.pagina, "Lamp")) {
      if (r.celle.size() < 4) continue;
      // Whatever the order of the columns: the row says "never lit" in one of them.
      bool mai = false;
      for (size_t i = 1; i < r.celle.size(); ++i) mai = mai || mai_accesa(r.celle[i]);
      for (std::string nome : dividi(r.celle[0], ", ")) capitolo_mai[spazi_via(nome)] = mai;
    }
    for (const char* nome : c.mappe)
      for (const riga_mappa& r : righe_mappa(nome)) {
        if (r.elemento.find("spia") == std::string::npos || r.scritta.empty() || r.scritta == "—") continue;
        const auto k = capitolo_mai.find(r.scritta);
        if (k == capitolo_mai.end()) continue;
        ++confrontate;
        if (k->second != mai_accesa(r.significato))
          discordi << nome << " map, " << r.numero << " \"" << r.scritta << "\": the map says \"" << r.significato << "\", "
                   << c.pagina << " " << (k->second ? "never lit" : "lit at times") << "\n";
      }
  }
  EXPECT_GT(confrontate, 30);
  EXPECT_EQ(discordi.str(), "");
}

// --- scenarios ---------------------------------------------------------------------------------

std::vector<std::string> scenari_installati() {
  std::vector<std::string> s;
  for (const auto& e : fs::directory_iterator(programma / "scenari"))
    if (e.path().extension() == ".si3") s.push_back(e.path().stem().string());
  std::sort(s.begin(), s.end());
  return s;
}

TEST(FontiAiuto, OgniScenarioNellaTabellaENelleIstruzioniBrevi) {
  const std::vector<std::string> scenari = scenari_installati();
  ASSERT_GE(scenari.size(), 13u);
  std::set<std::string> in_tabella;
  for (const riga_tabella& r : tabelle(sorgenti / "doc/scenari.md", "Scenario")) {
    std::string s = r.celle[0];
    const size_t a = s.find('`'), b = s.find('`', a + 1);
    if (b != std::string::npos) in_tabella.insert(s.substr(a + 1, b - a - 1));
  }
  const std::string brevi = testo_rtf(programma / "help/istruzioni brevi.rtf");
  ASSERT_FALSE(brevi.empty());
  for (const std::string& s : scenari) {
    EXPECT_TRUE(in_tabella.count(s)) << s << " is not in doc/scenari.md's table";
    EXPECT_NE(brevi.find(s), std::string::npos) << s << " is not in help/istruzioni brevi.rtf";
  }
  for (const std::string& s : in_tabella)
    EXPECT_TRUE(std::binary_search(scenari.begin(), scenari.end(), s)) << "doc/scenari.md lists " << s << ", which is not installed";
}

// --- desk mode -----------------------------------------------------------------------------------

// The desk mode's manual is the program manual with the desk's own section: every paragraph of
// the one, but for its title, is in the other.
TEST(FontiAiuto, IlManualeDelBancoContieneIlManuale) {
  const std::string manuale = testo_rtf(programma / "help/manuale Vardomix.rtf");
  const std::string banco = testo_rtf(programma / "help/manuale Tolvane.rtf");
  ASSERT_FALSE(manuale.empty());
  ASSERT_FALSE(banco.empty());
  const std::vector<std::string> paragrafi = righe(manuale);
  ASSERT_GT(paragrafi.size(), 20u);
  for (size_t i = 1; i < paragrafi.size(); ++i)
    if (!spazi_via(paragrafi[i]).empty()) {
      EXPECT_NE(banco.find(paragrafi[i]), std::string::npos) << paragrafi[i];
    }
  EXPECT_NE(banco.find("banco di guida"), std::string::npos);
}

// The desk mode's key maps show the bindings the program reads, which are the keyboard's.
TEST(FontiAiuto, LeMappeDeiTastiDelBancoSonoQuelleDellaTastiera) {
  for (const auto& [tastiera, banco] : {std::pair{"444r/tasti_444r.txt", "444r/banco_tasti_444r.txt"},
                                        std::pair{"Taf/tasti_TAF.txt", "Taf/banco_tasti_TAF.txt"}}) {
    const auto a = legami(programma / tastiera), b = legami(programma / banco);
    EXPECT_FALSE(a.empty()) << tastiera;
    EXPECT_EQ(a, b) << banco << " binds other keys than " << tastiera;
    // Line by line: the same labels, so that what the driver reads is what the keys do.
    std::vector<std::string> ra, rb;
    for (const std::string& r : righe(da_1252(leggi(programma / tastiera))))
      if (r.rfind("\"(", 0) == 0) ra.push_back(r);
    for (const std::string& r : righe(da_1252(leggi(programma / banco))))
      if (r.rfind("\"(", 0) == 0) rb.push_back(r);
    EXPECT_EQ(ra, rb) << banco;
  }
}

}  // namespace
}  // namespace vardomix::prova_fonti_aiuto
