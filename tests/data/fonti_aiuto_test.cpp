// The four sources of help say the same where a machine can tell: every shipped scenario is in
// the scenario table and in "?" › Istruzioni brevi; every key a vehicle chapter's key table names
// is bound in the installed key file; every key of a desk map is in its chapter's key table, and
// every key the key file gives a desk element is on the map; a lamp the chapter calls never lit
// is never lit on the map, and the other way round, and both give it the same pressures and
// parts; a key held on the map or in the key file is held in the chapter, and a key file's name
// quoted by the chapter is the key file's; the stops a text counts are the line's; no text sets
// the brake valve by a needle, or has Page Down open another paper than the train sheet; the
// short manual says where the full one is; no paragraph of the manual runs over 150 words; the
// desk mode's manual and key maps carry what the keyboard's do; the rules' stations and exit
// signals, and how far past each stop the signal stands, are the lines'; the help names NumLock
// wherever it sends the driver to the keypad.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/testo_file.h"

#include "data/tools/linea/compilatore_linea.h"
#include "platform/rtf.h"
#include "scenario/progressiva.h"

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

// The lines of an installed key file: the command, its label (as "?" › Comandi tastiera shows
// it, but for the key's name after the last " - ") and its key.
struct riga_tasti {
  int comando = 0;
  std::string etichetta;
  tasto chiave;
};
std::vector<riga_tasti> righe_tasti(const fs::path& file) {
  std::vector<riga_tasti> v;
  for (const std::string& r : righe(da_1252(leggi(file)))) {
    if (r.rfind("\"(", 0) != 0) continue;
    const size_t chiusa = r.find(") "), trattino = r.rfind(" - "), fine = r.rfind('"');
    const std::vector<std::string> numeri = dividi(r.substr(fine + 1), ",");
    if (chiusa == std::string::npos || trattino == std::string::npos || numeri.size() != 3) continue;
    v.push_back({std::stoi(r.substr(2)), r.substr(chiusa + 2, trattino - chiusa - 2), {std::stoi(numeri[1]), std::stoi(numeri[2])}});
  }
  return v;
}

// The bindings of an installed key file: command → keys.
std::map<int, std::set<tasto>> legami(const fs::path& file) {
  std::map<int, std::set<tasto>> l;
  for (const riga_tasti& t : righe_tasti(file)) l[t.comando].insert(t.chiave);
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

// A lamp of a desk map and the row of its chapter's lamp table that bears the same label on the
// desk.
struct spia_abbinata {
  std::string mappa, pagina;
  riga_mappa riga;
  std::string capitolo;  // the chapter row's cells but the label, one after the other
};

std::vector<spia_abbinata> spie_abbinate() {
  std::vector<spia_abbinata> abbinate;
  for (const capitolo& c : capitoli()) {
    std::map<std::string, std::string> righe_capitolo;  // label → its row
    for (const riga_tabella& r : tabelle(sorgenti / c.pagina, "Lamp")) {
      if (r.celle.size() < 4) continue;
      std::string testo;
      for (size_t i = 1; i < r.celle.size(); ++i) testo += r.celle[i] + " | ";
      for (std::string nome : dividi(r.celle[0], ", ")) righe_capitolo[spazi_via(nome)] = testo;
    }
    for (const char* nome : c.mappe)
      for (const riga_mappa& r : righe_mappa(nome)) {
        if (r.elemento.find("spia") == std::string::npos || r.scritta.empty() || r.scritta == "—") continue;
        const auto k = righe_capitolo.find(r.scritta);
        if (k != righe_capitolo.end()) abbinate.push_back({nome, c.pagina, r, k->second});
      }
  }
  return abbinate;
}

// A lamp the chapter's lamp table calls never lit is never lit on the map, and a map lamp that
// never lights is never lit in the chapter. Lamps are matched by the label on the desk.
TEST(FontiAiuto, LeSpieMaiAcceseConcordano) {
  std::ostringstream discordi;
  const std::vector<spia_abbinata> spie = spie_abbinate();
  for (const spia_abbinata& s : spie)
    // Whatever the order of the columns: the row says "never lit" in one of them.
    if (mai_accesa(s.capitolo) != mai_accesa(s.riga.significato))
      discordi << s.mappa << " map, " << s.riga.numero << " \"" << s.riga.scritta << "\": the map says \"" << s.riga.significato
               << "\", " << s.pagina << " " << (mai_accesa(s.capitolo) ? "never lit" : "lit at times") << "\n";
  EXPECT_GT(spie.size(), 30u);
  EXPECT_EQ(discordi.str(), "");
}

// The pressures a lamp waits for ("past 6 bar"), and the part it speaks of (an axle, a bogie).
std::set<std::string> pressioni(const std::string& s) {
  std::set<std::string> p;
  static const std::regex bar(R"((\d+(?:\.\d+)?) bar)");
  for (auto i = std::sregex_iterator(s.begin(), s.end(), bar); i != std::sregex_iterator(); ++i) p.insert((*i)[1]);
  return p;
}
std::set<std::string> parti(const std::string& s) {
  std::set<std::string> p;
  for (const char* parola : {"axle", "bogie"})
    if (s.find(parola) != std::string::npos) p.insert(parola);
  return p;
}
std::string elenco(const std::set<std::string>& s) {
  std::string e;
  for (const std::string& x : s) e += (e.empty() ? "" : ", ") + x;
  return "{" + e + "}";
}

// A lamp's map row and its chapter row give the same pressures for it to light (a driver who
// waits for the lamp waits for those), and speak of the same part, an axle or a bogie.
TEST(FontiAiuto, LeSpieConcordanoSuPressioniEParti) {
  std::ostringstream discordi;
  for (const spia_abbinata& s : spie_abbinate()) {
    const std::string dove = s.mappa + " map, " + std::to_string(s.riga.numero) + " \"" + s.riga.scritta + "\"";
    if (pressioni(s.riga.significato) != pressioni(s.capitolo))
      discordi << dove << ": the map gives the pressures " << elenco(pressioni(s.riga.significato)) << " (\"" << s.riga.significato
               << "\"), " << s.pagina << " " << elenco(pressioni(s.capitolo)) << "\n";
    const auto a = parti(s.riga.significato), b = parti(s.capitolo);
    if (!a.empty() && !b.empty() && a != b)
      discordi << dove << ": the map speaks of " << elenco(a) << ", " << s.pagina << " of " << elenco(b) << "\n";
  }
  EXPECT_EQ(discordi.str(), "");
}

// --- what the keys are called and how they are worked -----------------------------------------

// Where a chapter's key table quotes the key file's own name for a key, the key file gives the
// key that name: a driver who looks it up in "?" › Comandi tastiera finds it.
TEST(FontiAiuto, IlFileDeiTastiChiamaITastiComeDiceIlCapitolo) {
  std::ostringstream discordi;
  int citati = 0;
  for (const capitolo& c : capitoli())
    for (const riga_tabella& r : tabelle(sorgenti / c.pagina, c.titolo_tasti)) {
      if (r.celle.size() < 2 || r.celle[1].find("key file") == std::string::npos) continue;
      const std::vector<std::string> pezzi = dividi(r.celle[1], "\"");
      const std::vector<tasto> tasti = tasti_della_cella(r.celle[0]);
      for (size_t i = 1; i < pezzi.size(); i += 2) {
        ++citati;
        for (const char* f : c.file_tasti) {
          std::string etichette;
          bool trovato = false;
          for (const riga_tasti& t : righe_tasti(programma / f))
            if (std::find(tasti.begin(), tasti.end(), t.chiave) != tasti.end()) {
              trovato = trovato || t.etichetta.find(pezzi[i]) != std::string::npos;
              etichette += " \"" + t.etichetta + "\"";
            }
          if (!trovato)
            discordi << c.pagina << ":" << r.numero << ": the key table says the key file calls \"" << r.celle[0] << "\" \""
                     << pezzi[i] << "\"; " << f << " calls it" << etichette << "\n";
        }
      }
    }
  EXPECT_EQ(discordi.str(), "");
  EXPECT_GT(citati, 0) << "no key table quotes its key file any more: this check has nothing to read";
}

// The keys of a key-table cell that are held: "(held)" after a key holds that key, after the
// last key of an "a / b" run the whole run ("H / J / K (held)", "I (held) / O", "F11 / F12
// (held)"); a meaning that says "while held" holds every key of the row.
std::set<tasto> tasti_tenuti(const std::string& cella, const std::string& significato) {
  std::set<tasto> tenuti;
  const bool tutti_tenuti = significato.find("while held") != std::string::npos;
  std::vector<std::string> gruppi;
  for (const std::string& a : dividi(cella, ", "))
    for (const std::string& b : dividi(a, " or ")) gruppi.push_back(b);
  for (const std::string& g : gruppi) {
    const std::vector<std::string> parti = dividi(g, " / ");
    const bool fino_in_fondo = spazi_via(parti.back()).size() >= 6 && spazi_via(parti.back()).ends_with("(held)");
    for (const std::string& p : parti)
      if (tutti_tenuti || fino_in_fondo || p.find("(held)") != std::string::npos)
        for (const tasto& k : tasti_della_cella(p)) tenuti.insert(k);
  }
  return tenuti;
}

bool mappa_tenuto(const std::string& significato) {
  static const std::regex tenuto(R"(\((?:[^()]*, )?held\)\s*$)");
  return std::regex_search(significato, tenuto);
}

// A key the desk map or the key file says is worked held is held in the chapter too: a driver
// told to hold a key on one page and to press it on another does not know which closes the
// breaker.
TEST(FontiAiuto, UnTastoTenutoETenutoAncheNelCapitolo) {
  EXPECT_EQ(tasti_tenuti("H / J / K (held)", "horn"), (std::set<tasto>{{0, 'H'}, {0, 'J'}, {0, 'K'}}));
  EXPECT_EQ(tasti_tenuti("I (held) / O", "breaker"), (std::set<tasto>{{0, 'I'}}));
  EXPECT_EQ(tasti_tenuti("B, F11 / F12 (held), 7 (held)", "panel"), (std::set<tasto>{{0, 122}, {0, 123}, {0, '7'}}));
  EXPECT_EQ(tasti_tenuti("K", "sanders, while held"), (std::set<tasto>{{0, 'K'}}));
  EXPECT_TRUE(mappa_tenuto("Closes the main breaker (green, held)"));
  EXPECT_FALSE(mappa_tenuto("command 2 up to the next running notch (held), 7 one notch up"));

  std::ostringstream discordi;
  int tenuti_altrove = 0;
  for (const capitolo& c : capitoli()) {
    std::set<tasto> nominati, tenuti;
    for (const riga_tabella& r : tabelle(sorgenti / c.pagina, c.titolo_tasti)) {
      for (const tasto& k : tasti_della_cella(r.celle[0])) nominati.insert(k);
      const std::set<tasto> t = tasti_tenuti(r.celle[0], r.celle.size() > 1 ? r.celle[1] : "");
      tenuti.insert(t.begin(), t.end());
    }
    for (const char* nome : c.mappe)
      for (const riga_mappa& r : righe_mappa(nome))
        if (mappa_tenuto(r.significato))
          for (const tasto& k : r.tasti) {
            ++tenuti_altrove;
            if (!tenuti.count(k))
              discordi << nome << " map, " << r.numero << " (" << r.scritta << "): \"" << r.significato << "\", a key (shift "
                       << k.first << ", code " << k.second << ") that " << c.pagina << " does not call held\n";
          }
    for (const char* f : c.file_tasti)
      for (const riga_tasti& t : righe_tasti(programma / f))
        if (t.etichetta.find("finché il tasto resta premuto") != std::string::npos && nominati.count(t.chiave)) {
          ++tenuti_altrove;
          if (!tenuti.count(t.chiave))
            discordi << f << ": \"" << t.etichetta << "\", a key (shift " << t.chiave.first << ", code " << t.chiave.second
                     << ") that " << c.pagina << " does not call held\n";
        }
  }
  EXPECT_GT(tenuti_altrove, 30);
  EXPECT_EQ(discordi.str(), "");
}

// Every key the key file binds to a desk element is on the desk map: the map is where a driver
// finds which element a key works. The program window's own commands, (1) to (10) (pause, the
// signal inset, the document pages, the information rows), work no desk element; nor do the keys
// the chapter says do nothing on this vehicle.
TEST(FontiAiuto, OgniTastoDelBancoSullaMappa) {
  std::ostringstream mancanti;
  for (const capitolo& c : capitoli()) {
    std::set<tasto> nulla;
    for (const riga_tabella& r : tabelle(sorgenti / c.pagina, c.titolo_tasti)) {
      static const std::regex non_fa_nulla(R"(^(\([^)]*\) )?nothing\b)");
      if (r.celle.size() > 1 && std::regex_search(r.celle[1], non_fa_nulla))
        for (const tasto& k : tasti_della_cella(r.celle[0])) nulla.insert(k);
    }
    for (size_t i = 0; i < c.mappe.size(); ++i) {
      std::set<tasto> sulla_mappa;
      for (const riga_mappa& r : righe_mappa(c.mappe[i])) sulla_mappa.insert(r.tasti.begin(), r.tasti.end());
      const char* f = c.file_tasti[std::min(i, c.file_tasti.size() - 1)];
      for (const riga_tasti& t : righe_tasti(programma / f))
        if (t.comando > 10 && !nulla.count(t.chiave) && !sulla_mappa.count(t.chiave))
          mancanti << c.mappe[i] << " map: no element is worked by \"" << t.etichetta << "\" (shift " << t.chiave.first
                   << ", code " << t.chiave.second << ") of " << f << "\n";
    }
  }
  EXPECT_EQ(mancanti.str(), "");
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

// The paragraphs and list items of a Markdown page, each with the line it begins on: headings,
// tables, pictures and code left out. A list item ("- ", "1. ") is a paragraph of its own.
struct paragrafo {
  std::string testo;
  int riga = 0;
};
std::vector<paragrafo> paragrafi(const fs::path& pagina) {
  std::vector<paragrafo> p;
  bool codice = false, aperto = false;
  int n = 0;
  for (const std::string& r : righe(leggi(pagina))) {
    ++n;
    const std::string s = spazi_via(r);
    if (s.rfind("```", 0) == 0) codice = !codice;
    if (codice || s.empty() || s.rfind("```", 0) == 0 || s[0] == '|' || s[0] == '#' || s.rfind("<!--", 0) == 0 ||
        s.rfind("![", 0) == 0) {
      aperto = false;
      continue;
    }
    size_t cifre = 0;
    while (cifre < s.size() && std::isdigit(static_cast<unsigned char>(s[cifre]))) ++cifre;
    size_t voce = 0;  // where a list item's text begins
    if (s.rfind("- ", 0) == 0 || s.rfind("* ", 0) == 0) voce = 2;
    else if (cifre > 0 && s.compare(cifre, 2, ". ") == 0) voce = cifre + 2;
    if (voce > 0 || !aperto) p.push_back({s.substr(voce), n});
    else p.back().testo += " " + s;
    aperto = true;
  }
  return p;
}

// The driver's pages of the manual: every doc/*.md but the developers' page.
std::vector<fs::path> pagine_del_manuale() {
  std::vector<fs::path> v;
  for (const auto& e : fs::directory_iterator(sorgenti / "doc"))
    if (e.path().extension() == ".md" && e.path().filename() != "sviluppo.md") v.push_back(e.path());
  std::sort(v.begin(), v.end());
  return v;
}

const std::map<std::string, int>& numeri_in_parole() {
  static const std::map<std::string, int> n = {{"one", 1}, {"two", 2},   {"three", 3}, {"four", 4},  {"five", 5},    {"six", 6},
                                               {"seven", 7}, {"eight", 8}, {"nine", 9},  {"ten", 10}, {"eleven", 11}, {"twelve", 12}};
  return n;
}

// The stations each scenario stops at, from the line descriptions the build makes the scenarios
// from: those it arrives at, and where it goes on as the same train in a chained scenario (the
// 6201 as the 6201B after the fallen fir) those of its continuation too, the station where one
// ends and the other begins counted once.
std::map<std::string, std::vector<std::string>> fermate_dei_treni() {
  std::map<std::string, std::vector<std::string>> proprie;
  std::map<std::string, std::string> successivo;
  for (const auto& e : fs::directory_iterator(sorgenti / "data/linee")) {
    if (e.path().extension() != ".txt") continue;
    std::string linea, treno;
    for (const std::string& riga : righe(leggi(e.path()))) {
      const std::string r = spazi_via(riga.substr(0, riga.find('#')));
      std::istringstream in(r);
      std::string parola, valore;
      in >> parola >> valore;
      if (parola == "linea") linea = valore;
      if (parola == "treno") proprie[treno = linea + "_" + valore];
      if (parola == "scenario_successivo" && !treno.empty()) successivo[treno] = valore;
      if (parola == "stazione" && !treno.empty() && r.find(" arrivo=") != std::string::npos) {
        const size_t a = r.find('"'), b = r.find('"', a + 1);
        proprie[treno].push_back(r.substr(a + 1, b - a - 1));
      }
    }
  }
  std::map<std::string, std::vector<std::string>> fermate;
  for (const auto& [treno, sue] : proprie) {
    std::vector<std::string> tutte = sue;
    for (auto s = successivo.find(treno); s != successivo.end() && s->second.rfind(treno, 0) == 0 && proprie.count(s->second);
         s = successivo.find(s->second))
      for (const std::string& f : proprie.at(s->second))
        if (std::find(tutte.begin(), tutte.end(), f) == tutte.end()) tutte.push_back(f);
    fermate[treno] = tutte;
  }
  return fermate;
}

// Where the scenario table or a drive says how many stops a scenario makes ("four stops", "with
// three stops between", "one stop at Prato Santa Lucia": the stops before the last), the line
// description makes that many.
TEST(FontiAiuto, IlNumeroDelleFermateComeNellaLinea) {
  const auto fermate = fermate_dei_treni();
  ASSERT_GE(fermate.size(), 13u);
  // The scenario a text speaks of: the first one it names in backticks.
  auto di_chi = [&](const std::string& testo) -> std::string {
    for (size_t a = testo.find('`'); a != std::string::npos; a = testo.find('`', a + 1)) {
      const size_t b = testo.find('`', a + 1);
      if (b == std::string::npos) break;
      const std::string nome = testo.substr(a + 1, b - a - 1);
      if (fermate.count(nome)) return nome;
      a = b;
    }
    return "";
  };
  std::vector<std::pair<std::string, std::string>> testi;  // where, text
  for (const riga_tabella& r : tabelle(sorgenti / "doc/scenari.md", "Scenario")) {
    std::string riga;
    for (const std::string& c : r.celle) riga += c + " | ";
    testi.push_back({"doc/scenari.md:" + std::to_string(r.numero), riga});
  }
  for (const fs::path& p : pagine_del_manuale())
    for (const paragrafo& q : paragrafi(p)) testi.push_back({"doc/" + p.filename().string() + ":" + std::to_string(q.riga), q.testo});
  static const std::regex quante(
      R"(\b(one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|\d+) stops?\b( (between|at)\b)?)");
  std::ostringstream discordi;
  int contati = 0;
  for (const auto& [dove, testo] : testi) {
    const std::string scenario = di_chi(testo);
    if (scenario.empty()) continue;
    for (auto i = std::sregex_iterator(testo.begin(), testo.end(), quante); i != std::sregex_iterator(); ++i) {
      const std::string n = (*i)[1];
      const int detto = numeri_in_parole().count(n) ? numeri_in_parole().at(n) : std::stoi(n);
      const int fatte = int(fermate.at(scenario).size()) - ((*i)[2].matched ? 1 : 0);
      ++contati;
      if (detto != fatte) {
        std::string elenco_fermate;
        for (const std::string& f : fermate.at(scenario)) elenco_fermate += (elenco_fermate.empty() ? "" : ", ") + f;
        discordi << dove << ": \"" << (*i)[0] << "\" for " << scenario << ", whose line description stops " << fatte
                 << ((*i)[2].matched ? " times before the last" : " times") << " (" << elenco_fermate << ")\n";
      }
    }
  }
  EXPECT_GE(contati, 10);
  EXPECT_EQ(discordi.str(), "");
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

// --- one text for the driver ------------------------------------------------------------------

// What a driver reads, each part with where it comes from: the paragraphs and table rows of the
// manual's pages, the rows of the desk maps, the paragraphs of the help texts.
std::vector<std::pair<std::string, std::string>> testi_per_il_macchinista() {
  std::vector<std::pair<std::string, std::string>> testi;
  for (const fs::path& p : pagine_del_manuale()) {
    const std::string nome = "doc/" + p.filename().string();
    for (const paragrafo& q : paragrafi(p)) testi.push_back({nome + ":" + std::to_string(q.riga), q.testo});
    int n = 0;
    for (const std::string& r : righe(leggi(p)))
      if (++n, !celle(r).empty()) testi.push_back({nome + ":" + std::to_string(n), r});
  }
  for (const capitolo& c : capitoli())
    for (const char* nome : c.mappe)
      for (const riga_mappa& r : righe_mappa(nome))
        testi.push_back({std::string(nome) + " map, " + std::to_string(r.numero) + " (" + r.scritta + ")", r.significato});
  for (const char* aiuto : {"istruzioni brevi.rtf", "manuale Vardomix.rtf", "manuale Tolvane.rtf"})
    for (const std::string& q : righe(testo_rtf(programma / "help" / aiuto)))
      if (!spazi_via(q).empty()) testi.push_back({std::string("help/") + aiuto, q});
  return testi;
}

std::string minuscole(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Whether a text sends the driver to a needle for the brake valve's setting. The gauge's brake
// valve needle is the equalising reservoir, which follows the setting seconds late (on the E.646
// too coarsely to set it by): a driver who holds E until the needle reads a figure has run the
// valve past it. The chapters set the valve by its handle (the E.444R's numbered quadrant steps)
// or by counted strokes.
std::string ago_per_la_posizione(const std::string& testo) {
  static const std::regex ago(std::string(R"(setting[^.;:,|]*\bread (on|off) the [^.;:,|]*needle)") + "|" +
                              R"(needle[^.;:,|]*\bshows the setting)" + "|" +
                              R"(\bread the ((black|red|white|barilotto|brake valve|valve) )*needle\b)" + "|" +
                              R"(legge(re)? (sul)?l'ago)");
  std::smatch m;
  const std::string s = minuscole(testo);
  return std::regex_search(s, m, ago) ? m.str() : "";
}

TEST(FontiAiuto, LaPosizioneDelRubinettoNonSiLeggeSullAgo) {
  const std::vector<std::pair<std::string, bool>> casi = {
      {"Automatic brake valve; its setting is read on the black BARILOTTO needle of the double gauge", true},
      {"the red needle (the equalising reservoir) shows the setting of the brake valve", true},
      {"hold E for its time, let go, and read the needle once it has stopped", true},
      {"tenere E per un tempo, poi leggere l'ago fermo", true},
      {"la posizione del rubinetto si legge sull'ago nero", true},
      {"la posizione si legge sulla maniglia, non sull'ago nero, che la segue in ritardo", false},
      {"its setting is read off the handle, and the black BARILOTTO needle follows it", false},
      {"Read the handle on the quadrant, never on the big gauge: the gauge's valve needle lags the handle", false},
      {"the red needle follows the setting a second or two late", false},
  };
  for (const auto& [testo, manda] : casi) EXPECT_EQ(!ago_per_la_posizione(testo).empty(), manda) << testo;

  std::ostringstream discordi;
  for (const auto& [dove, testo] : testi_per_il_macchinista())
    if (const std::string a = ago_per_la_posizione(testo); !a.empty())
      discordi << dove << ": \"" << a << "\": the brake valve's setting is read off its handle, not on a needle\n";
  EXPECT_EQ(discordi.str(), "");
}

// Page Up or Page Down with no document open opens the train's first document, the train sheet
// on every scenario (the documents' own test holds the program to that order; the line profile
// comes after the train's papers). A text that says what they open names the train sheet first.
TEST(FontiAiuto, PagGiuApreLaSchedaTreno) {
  const std::vector<std::string> documenti = {"train sheet", "timetable", "slow-down", "profile",
                                              "scheda treno", "orario", "rallentamenti", "profilo"};
  std::ostringstream discordi;
  int letti = 0;
  for (const auto& [dove, testo] : testi_per_il_macchinista())
    for (const std::string& frase : dividi(testo, ". ")) {
      if (frase.find("Page Down") == std::string::npos && frase.find("Page Up") == std::string::npos &&
          frase.find("Pag giù") == std::string::npos && frase.find("Pag su") == std::string::npos)
        continue;
      ++letti;
      size_t primo = std::string::npos;
      std::string quale;
      for (const std::string& d : documenti)
        if (const size_t i = frase.find(d); i < primo) primo = i, quale = d;
      if (!quale.empty() && quale != "train sheet" && quale != "scheda treno")
        discordi << dove << ": \"" << frase << "\": with no document open the key opens the train sheet, not the " << quale << "\n";
    }
  EXPECT_GT(letti, 5);
  EXPECT_EQ(discordi.str(), "");
}

// "?" › Istruzioni is short and sends the reader on to the full manual. It says where that is
// from where he stands, the folder he started ./run in, and every page it names is there.
TEST(FontiAiuto, IlManualeBreveDiceDoveStaIlManualeCompleto) {
  for (const char* aiuto : {"manuale Vardomix.rtf", "manuale Tolvane.rtf"}) {
    const std::string manuale = testo_rtf(programma / "help" / aiuto);
    ASSERT_FALSE(manuale.empty()) << aiuto;
    int rimandi = 0;
    for (const std::string& q : righe(manuale)) {
      if (q.find("doc/") == std::string::npos && q.find("cartella doc") == std::string::npos) continue;
      ++rimandi;
      EXPECT_NE(q.find("./run"), std::string::npos) << aiuto << ": \"" << q << "\" does not say where the doc folder is";
    }
    EXPECT_GT(rimandi, 0) << aiuto;
    static const std::regex pagina(R"(doc/[a-z0-9_/]+\.(md|png))");
    std::set<std::string> nominate;
    for (auto i = std::sregex_iterator(manuale.begin(), manuale.end(), pagina); i != std::sregex_iterator(); ++i) {
      nominate.insert(i->str());
      EXPECT_TRUE(fs::exists(sorgenti / i->str())) << aiuto << " names " << i->str() << ", which is not in the sources";
    }
    for (const fs::path& p : pagine_del_manuale())
      EXPECT_TRUE(nominate.count("doc/" + p.filename().string())) << aiuto << " does not name doc/" << p.filename().string();
  }
}

// A driver scans a paragraph or a step for the one thing he needs: none runs over 150 words
// (tables and code aside). A longer one is split into steps, a list or a table.
TEST(FontiAiuto, OgniParagrafoSiScorreInUnaVolta) {
  std::ostringstream lunghi;
  int letti = 0;
  for (const fs::path& p : pagine_del_manuale())
    for (const paragrafo& q : paragrafi(p)) {
      ++letti;
      std::istringstream in(q.testo);
      int parole = 0;
      for (std::string w; in >> w;) ++parole;
      if (parole > 150) {
        std::istringstream inizio(q.testo);
        std::string prime;
        for (std::string w; prime.size() < 40 && inizio >> w;) prime += w + " ";
        lunghi << "doc/" << p.filename().string() << ":" << q.riga << ": " << parole << " words (\"" << prime << "…\")\n";
      }
    }
  EXPECT_GT(letti, 250);
  EXPECT_EQ(lunghi.str(), "");
}

// --- stations and their exit signals ------------------------------------------------------------

// Every train of the shipped lines, built from their descriptions as the build builds them.
const std::vector<linea_compilata>& treni_installati() {
  static const std::vector<linea_compilata> treni = [] {
    std::vector<linea_compilata> tutti;
    tipo_catalogo catalogo;
    std::string problema;
    if (!leggi_catalogo_sorgente((sorgenti / "data/catalogo/treno.txt").string(), catalogo, problema)) return tutti;
    for (const char* file : {"prato_vaiano.txt", "borgonuovo_roccalta.txt"}) {
      errore_linea errore;
      std::vector<linea_compilata> treni_linea;
      if (!compila_treni(leggi(sorgenti / "data/linee" / file), &catalogo, treni_linea, errore)) return std::vector<linea_compilata>{};
      tutti.insert(tutti.end(), treni_linea.begin(), treni_linea.end());
    }
    return tutti;
  }();
  return treni;
}

// The whole numbers of a text, as the manual writes them ("8,500", "37,440 m"), each with
// what follows it; a decimal chainage ("km 73.150") in metres.
std::vector<std::pair<long, std::string>> numeri_del_testo(const std::string& t) {
  static const std::regex numero(R"((\d+(,\d{3})*)(\.\d+)?)");
  std::vector<std::pair<long, std::string>> n;
  for (auto i = std::sregex_iterator(t.begin(), t.end(), numero); i != std::sregex_iterator(); ++i) {
    std::string cifre = (*i)[1];
    cifre.erase(std::remove(cifre.begin(), cifre.end(), ','), cifre.end());
    const std::string decimali = (*i)[3];
    const long v = decimali.empty() ? std::stol(cifre) : std::lround(std::stod(cifre + decimali) * 1000);
    n.push_back({v, t.substr(size_t(i->position() + i->length()))});
  }
  return n;
}

// The metres a cell gives ("yes, at 8,500 m (…)", "37,550 m; … past 37,440 m"): every number
// followed by " m".
std::vector<long> metri_della_cella(const std::string& cella) {
  std::vector<long> m;
  for (const auto& [v, dopo] : numeri_del_testo(cella))
    if (dopo.rfind(" m", 0) == 0 && (dopo.size() == 2 || !std::isalpha(static_cast<unsigned char>(dopo[2])))) m.push_back(v);
  return m;
}

// The tables of a section of a page, each as its header and its rows with their line numbers.
struct tabella {
  std::vector<std::string> intestazione;
  std::vector<riga_tabella> righe;
};
std::vector<tabella> tabelle_della_sezione(const fs::path& pagina, const std::string& titolo) {
  std::vector<tabella> t;
  bool dentro = false, in_tabella = false;
  int n = 0;
  for (const std::string& r : righe(leggi(pagina))) {
    ++n;
    if (r.rfind("## ", 0) == 0) dentro = r == "## " + titolo;
    const std::vector<std::string> c = celle(r);
    if (!dentro || c.empty()) {
      in_tabella = false;
      continue;
    }
    if (!in_tabella) t.push_back({c, {}});
    else if (c[0].rfind("---", 0) != 0) t.back().righe.push_back({c, n});
    in_tabella = true;
  }
  return t;
}

std::string senza_tra_parentesi(const std::string& s) {
  const size_t a = s.find(" (");
  return a == std::string::npos ? s : s.substr(0, a);
}

// The station of a built train by its name, with its index; 0 when the train has none.
size_t indice_stazione(const linea_compilata& t, const std::string& nome) {
  for (size_t i = 1; i < t.scenario.stazioni.size(); ++i)
    if (t.scenario.stazioni[i].nome == nome && t.scenario.stazioni[i].fine > 0) return i;
  return 0;
}

std::string chilometri(long metri) {
  char b[32];
  std::snprintf(b, sizeof b, "km %ld.%03ld", metri / 1000, metri % 1000);
  return b;
}

// The rules' station tables give each station's extent, its exit signal's metre and chainage as
// the line descriptions place them (the signal 50 m before the station's end; at the terminus
// the buffer-stop rule 160 m before it), for the trains that run through it.
TEST(FontiAiuto, LeStazioniDelleRegoleComeNelleLinee) {
  const auto& treni = treni_installati();
  ASSERT_GE(treni.size(), 13u);
  std::set<std::string> discordi;  // once for all the trains that say the same
  int stazioni = 0;
  for (const tabella& t : tabelle_della_sezione(sorgenti / "doc/regole.md", "Stations and their exit signals")) {
    if (t.intestazione.size() < 4 || t.intestazione[1].rfind("Platform", 0) != 0) continue;
    for (const riga_tabella& r : t.righe) {
      const std::string dove = "doc/regole.md:" + std::to_string(r.numero) + " (" + r.celle[0] + "): ";
      const std::string nome = senza_tra_parentesi(r.celle[0]);
      const bool di_testa = r.celle[0].find("terminus") != std::string::npos;
      const auto estensione = numeri_del_testo(r.celle[1]);
      const std::vector<long> metri = metri_della_cella(r.celle[2]);
      const auto progressiva = numeri_del_testo(r.celle[3]);
      bool vista = false;
      for (const linea_compilata& treno : treni) {
        const size_t i = indice_stazione(treno, nome);
        if (i == 0) continue;
        const tipo_stazione& s = treno.scenario.stazioni[i];
        if ((s.caratteristica_2 == 1) != di_testa) continue;  // Vernio is the couplings' terminus
        vista = true;
        if (estensione.size() != 2 || estensione[0].first != s.inizio || estensione[1].first != s.fine)
          discordi.insert(dove + "the line gives " + std::to_string(s.inizio) + "–" + std::to_string(s.fine));
        const bool segnale = s.caratteristica_3 == 0;
        if (!segnale) {
          if (r.celle[2] != "none") discordi.insert(dove + "the line gives no exit signal");
          continue;
        }
        const long partenza = s.fine - 50, paraurti = s.fine - 160;
        if (metri.empty() || metri[0] != partenza) discordi.insert(dove + "the exit signal stands at " + std::to_string(partenza) + " m");
        if (di_testa && std::find(metri.begin(), metri.end(), paraurti) == metri.end())
          discordi.insert(dove + "the buffer-stop rule ends the run past " + std::to_string(paraurti) + " m");
        const bool al_paraurti = r.celle[3].find("buffer-stop") != std::string::npos;
        const long km = progressiva_di(treno.scenario.progressive, int32_t(al_paraurti ? paraurti : partenza));
        if (progressiva.empty() || progressiva[0].first != km) discordi.insert(dove + "the line's chainage there is " + chilometri(km));
      }
      if (!vista) discordi.insert(dove + "no shipped train runs through a station of that name");
      ++stazioni;
    }
  }
  EXPECT_EQ(stazioni, 15);
  std::string elenco;
  for (const std::string& d : discordi) elenco += d + "\n";
  EXPECT_EQ(elenco, "");
}

// The rules' table of how far past each train's stopping point its exit signal stands (at the
// terminus, the buffer-stop rule): every figure is the line's, for every train of its column
// ("111 m (18560)": that train alone), and every stop of those trains before a signal has its
// row; a dash where the train stops before a signal would hide a margin.
TEST(FontiAiuto, IlMargineOltreOgniFermataComeNelleLinee) {
  const auto& treni = treni_installati();
  ASSERT_GE(treni.size(), 13u);
  auto treno_di = [&](const std::string& numero) -> const linea_compilata* {
    for (const linea_compilata& t : treni)
      if (t.scenario.titolo_treno == numero) return &t;
    return nullptr;
  };
  // The margin of a stop, or -1 where the train does not stop before an exit signal there.
  auto margine = [](const linea_compilata& t, const std::string& stazione) -> long {
    for (size_t k = 1; k < t.fermate.size(); ++k) {
      const tipo_stazione& s = t.scenario.stazioni[k + 1];
      if (t.fermate[k].nome != stazione || s.nome != stazione || t.fermate[k].transito >= 0 || s.caratteristica_3 != 0) continue;
      return (s.caratteristica_2 == 1 ? s.fine - 160 : s.fine - 50) - t.fermate[k].punto_fermata;
    }
    return -1;
  };
  std::ostringstream discordi;
  int confronti = 0;
  bool trovata = false;
  for (const tabella& t : tabelle_della_sezione(sorgenti / "doc/regole.md", "Stations and their exit signals")) {
    if (t.intestazione.size() < 2 || t.intestazione[0] != "Station" || numeri_del_testo(t.intestazione[1]).empty()) continue;
    trovata = true;
    std::vector<std::vector<std::string>> colonne(t.intestazione.size());
    std::map<std::string, std::set<std::string>> stazioni_dette;  // train: the stations of its rows
    for (size_t c = 1; c < t.intestazione.size(); ++c) {
      colonne[c] = dividi(t.intestazione[c], ", ");
      for (const std::string& n : colonne[c])
        if (!treno_di(n)) discordi << "doc/regole.md: the column " << t.intestazione[c] << " names " << n << ", no shipped train\n";
    }
    for (const riga_tabella& r : t.righe)
      for (const std::string& stazione : dividi(r.celle[0], ", "))
        for (size_t c = 1; c < colonne.size() && c < r.celle.size(); ++c) {
          const std::string dove = "doc/regole.md:" + std::to_string(r.numero) + " (" + stazione + ", " + t.intestazione[c] + "): ";
          const auto numeri = numeri_del_testo(r.celle[c]);
          // "(18560)": the cell is that train's alone.
          std::vector<std::string> chi = colonne[c];
          for (size_t k = 1; k < numeri.size(); ++k)
            if (std::find(colonne[c].begin(), colonne[c].end(), std::to_string(numeri[k].first)) != colonne[c].end())
              chi = {std::to_string(numeri[k].first)};
          // A figure holds for each train of the cell that stops there, and one of them must.
          bool fermata = false;
          for (const std::string& n : colonne[c]) {
            const linea_compilata* treno = treno_di(n);
            if (!treno) continue;
            stazioni_dette[n].insert(stazione);
            const long m = margine(*treno, stazione);
            const bool detto = !numeri.empty() && std::find(chi.begin(), chi.end(), n) != chi.end();
            if (m < 0) continue;
            ++confronti;
            fermata = fermata || detto;
            if (detto && numeri[0].first != m) discordi << dove << "for the " << n << " the line gives " << m << " m\n";
            if (!detto) discordi << dove << "no figure, where the line gives the " << n << " " << m << " m\n";
          }
          if (!numeri.empty() && !fermata) discordi << dove << "no train of the cell stops there before an exit signal\n";
        }
    for (size_t c = 1; c < colonne.size(); ++c)
      for (const std::string& n : colonne[c]) {
        const linea_compilata* treno = treno_di(n);
        if (!treno) continue;
        for (size_t k = 1; k < treno->fermate.size(); ++k)
          if (margine(*treno, treno->fermate[k].nome) >= 0 && !stazioni_dette[n].count(treno->fermate[k].nome))
            discordi << "doc/regole.md: no row for " << treno->fermate[k].nome << ", where the " << n << " stops before an exit signal\n";
      }
  }
  EXPECT_TRUE(trovata);
  EXPECT_GE(confronti, 30);
  EXPECT_EQ(discordi.str(), "");
}

// --- the keypad -----------------------------------------------------------------------------------

// Without NumLock the keypad's digits are the arrows and the page keys: keypad 6 is → (on the
// TAF it raises the torque knob), 3 is Page Down. A help paragraph that sends the driver to a
// keypad key of a unit whose doors he works says that NumLock must be on.
TEST(FontiAiuto, IlTastierinoVuoleBlocNum) {
  std::ostringstream discordi;
  int letti = 0;
  for (const char* aiuto : {"istruzioni brevi.rtf", "manuale Vardomix.rtf", "manuale Tolvane.rtf"})
    for (const std::string& q : righe(testo_rtf(programma / "help" / aiuto))) {
      if (q.find("tastierino") == std::string::npos) continue;
      // The locomotives' door keys, which do nothing, need no NumLock.
      if (q.find("non fanno nulla") != std::string::npos) continue;
      ++letti;
      if (q.find("BlocNum") == std::string::npos) discordi << "help/" << aiuto << ": \"" << q.substr(0, 120) << "…\" names the keypad without NumLock\n";
    }
  EXPECT_GE(letti, 4);
  EXPECT_EQ(discordi.str(), "");
}

// --- the cab signal at power-up --------------------------------------------------------------------

// Powered up by the battery with its key already on, the cab signal brakes at once: its alarm
// sounds and the re-arm lamp blinks for a minute, and the acknowledgement lamp stays dark, so
// Space does nothing (the lamp lights for a more restrictive code, or for the key switched on
// with the battery on). A sentence that has the lamp light at power-up sends the driver to a
// Space that cannot help, and to a re-arm he then misses.
std::string riconoscimento_all_accensione(const std::string& frase) {
  static const std::regex spia(R"(\bRIC\b|acknowledg(e)?ment lamp|spia di riconoscimento|yellow button)");
  static const std::regex accesa(R"(\blights?\b|\blit\b|si accende|accesa)");
  static const std::regex accensione(R"(powers? up|powered up|power-up|all'accensione|si alimenta)");
  static const std::regex spenta(R"(stays dark|does not light|resta spenta|non si accende)");
  std::smatch m;
  if (!std::regex_search(frase, spia) || !std::regex_search(frase, accesa) || std::regex_search(frase, spenta)) return "";
  return std::regex_search(frase, m, accensione) ? m.str() : "";
}

TEST(FontiAiuto, LaSpiaDiRiconoscimentoNonSiAccendeAllAccensione) {
  const std::vector<std::pair<std::string, bool>> casi = {
      {"its acknowledgement lamp lit (a more restrictive code, the cab signal switched on or powered up)", true},
      {"With the cab signal on, RIC lights as it powers up (Space) and a minute later RIA stays lit", true},
      {"all'accensione si accende la spia di riconoscimento: Spazio entro 3 s", true},
      {"the cab signal powered up from the battery: the alarm sounds and RIA blinks; the acknowledgement lamp stays dark", false},
      {"the lamp lights, with the alarm, as the code lamps step down (or as the key is switched on with the battery on)", false},
      {"All'accensione dalla batteria lampeggia la spia di riarmo, la spia di riconoscimento resta spenta", false},
  };
  for (const auto& [frase, sbaglia] : casi) EXPECT_EQ(!riconoscimento_all_accensione(frase).empty(), sbaglia) << frase;

  std::ostringstream discordi;
  for (const auto& [dove, testo] : testi_per_il_macchinista())
    for (const std::string& frase : dividi(testo, ". ")) {
      if (const std::string a = riconoscimento_all_accensione(frase); !a.empty())
        discordi << dove << ": \"" << frase.substr(0, 160) << "\": at power-up (\"" << a
                 << "\") the cab signal brakes with the acknowledgement lamp dark\n";
    }
  EXPECT_EQ(discordi.str(), "");
}

}  // namespace
}  // namespace vardomix::prova_fonti_aiuto
