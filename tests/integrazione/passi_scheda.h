#pragma once
// The fixed sequences of the manual's cards, read from the pages themselves (doc/*.md): a
// sequence is the numbered list that follows a comment
//
//   <!-- passi: scenario=Prato_Vaiano_2398 start=load by=20:46 -->
//
// (hidden on the rendered page), each item a step of a driver's actions in a small fixed
// vocabulary, written as a person reads it:
//
//   Press M, B and L.                      keys struck one after the other
//   Press F3 at once.                      half a second after the action before
//   ..., then at once hold ↑ until ...     (a held key likewise)
//   Press F1 four times, a second apart.   the strokes of one key that far apart
//   Hold I until the breaker lamp lights.  held, let go on the reading
//   Hold D for 3 s.
//   Click the desk key.
//   Wait until "Partenza consentita" shows, within 2 minutes.
//   Once RIARMO is lit steady, press Ctrl+R.
//   Whenever RIC lights, press Space within 3 s.   for the rest of the sequence
//
// Sentences (and clauses after ":" or ";", or ", then") that begin with another word are the
// card's explanation and are not read; neither is what stands in brackets. A condition names a
// lamp, needle, lever or notice as the desk labels it ("the white needle reads 0", "ATT goes
// out", "REGOL. A reads 650", "\"Prova freno: frenare\" shows"); the test's desk tables say
// what each name is on the drawn desk. This file reads the words; the test runs them.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vardomix::passi_scheda {
namespace {

// --- keys as the chapters write them ------------------------------------------------------------

// A key: its virtual-key code and shift bits (1 Shift, 2 Ctrl, 4 Alt), as a key file binds it.
struct tasto_scheda {
  int16_t codice = 0;
  int16_t shift = 0;
  std::string nome;
};

// "Ctrl+R", "Shift+Space", "↑", "F11", "keypad 4", "Page Down", "M", "9" (and the ALe 642 table's
// "freccia giù", "tastierino 5"); nullopt for words
// that name no key.
inline std::optional<tasto_scheda> tasto_da_nome(const std::string& scritto) {
  std::string t = scritto;
  int16_t shift = 0;
  struct prefisso {
    const char* p;
    int16_t bit;
  };
  for (bool ancora = true; ancora;) {
    ancora = false;
    for (const prefisso& p : {prefisso{"Ctrl+", 2}, prefisso{"Shift+", 1}, prefisso{"Alt+", 4}}) {
      const std::string s = p.p;
      if (t.size() > s.size() && t.compare(0, s.size(), s) == 0) {
        shift = int16_t(shift | p.bit);
        t = t.substr(s.size());
        ancora = true;
      }
    }
  }
  struct nome_codice {
    const char* nome;
    int16_t codice;
  };
  static const nome_codice nomi[] = {{"Space", 32}, {"Page Up", 33}, {"Page Down", 34}, {"End", 35},
                                     {"Home", 36},  {"←", 37},       {"↑", 38},         {"→", 39},
                                     {"↓", 40},     {"Pause", 19},   {"Enter", 13},     {"Esc", 27},
                                     // as the ALe 642's key table writes the arrows
                                     {"freccia sinistra", 37}, {"freccia su", 38}, {"freccia destra", 39},
                                     {"freccia giù", 40}};
  for (const nome_codice& n : nomi)
    if (t == n.nome) return tasto_scheda{n.codice, shift, scritto};
  if (t.size() == 1 && (std::isupper(static_cast<unsigned char>(t[0])) || std::isdigit(static_cast<unsigned char>(t[0]))))
    return tasto_scheda{int16_t(t[0]), shift, scritto};
  if (t.size() >= 2 && t.size() <= 3 && t[0] == 'F' && std::isdigit(static_cast<unsigned char>(t[1])) &&
      (t.size() == 2 || std::isdigit(static_cast<unsigned char>(t[2])))) {
    const int n = std::atoi(t.c_str() + 1);
    if (n >= 1 && n <= 12) return tasto_scheda{int16_t(111 + n), shift, scritto};
  }
  for (const std::string tastierino : {"keypad ", "tastierino "})
    if (t.size() == tastierino.size() + 1 && t.compare(0, tastierino.size(), tastierino) == 0 &&
        std::isdigit(static_cast<unsigned char>(t.back())))
      return tasto_scheda{int16_t(96 + t.back() - '0'), shift, scritto};
  return std::nullopt;
}

// --- a sequence as written ------------------------------------------------------------------------

enum class tipo_azione {
  premi,       // keys struck
  tieni_fino,  // a key held until the condition holds
  tieni_per,   // a key held for a time
  clic,        // a desk element clicked
  attendi,     // nothing pressed until the condition holds
  quando,      // the condition awaited, then the action `dopo`
  ogni_volta,  // from now to the sequence's end: whenever the condition comes, the action `dopo`
};

// A condition with what follows it in its clause: ", within N s" bounds the wait, ", by 7:07"
// gives the time of day it must hold by; any other tail is the card's explanation.
struct condizione_scritta {
  std::string testo;
  double entro_s = -1;    // s of scenario time from the wait's start, -1: the test's default
  double entro_ora = -1;  // s of the day, -1: none
};

struct azione {
  tipo_azione tipo = tipo_azione::attendi;
  std::vector<tasto_scheda> tasti;  // premi: in order; tieni_*: the one key
  int volte = 1;                    // premi: strokes of each key
  bool subito = false;              // "at once": half a second after the action before
  double per_s = 0;                 // tieni_per
  double entro_s = -1;              // a key action the program times: "press Space within 3 s"
  double ogni_s = 0;                // premi: the strokes of one key this far apart ("a second apart")
  std::string elemento;             // clic
  condizione_scritta condizione;    // tieni_fino, attendi, quando, ogni_volta
  std::vector<azione> dopo;         // quando, ogni_volta: the one action
  std::string testo;                // the clause as written
  int riga = 0;                     // the page's line it begins on
};

struct passo {
  int numero = 0;
  int riga = 0;
  std::string testo;
  std::vector<azione> azioni;
};

struct sequenza {
  std::string file;  // the page, as doc/<name>.md
  int riga = 0;      // the comment's line
  std::map<std::string, std::string> attributi;  // scenario, start, name, by
  std::vector<passo> passi;
  std::vector<std::string> errori;  // "<file>:<line>: what the reader did not understand"
  std::string attributo(const std::string& k) const {
    const auto i = attributi.find(k);
    return i == attributi.end() ? "" : i->second;
  }
  std::string nome() const {
    const std::string n = attributo("name");
    return !n.empty() ? n : file + ":" + std::to_string(riga);
  }
};

// --- reading the page -----------------------------------------------------------------------------

// A text with the page line of each of its bytes.
struct testo_righe {
  std::string s;
  std::vector<int> riga;
  void aggiungi(char c, int r) {
    s += c;
    riga.push_back(r);
  }
  testo_righe parte(size_t da, size_t a) const {
    testo_righe t;
    t.s = s.substr(da, a - da);
    t.riga.assign(riga.begin() + long(da), riga.begin() + long(a));
    return t;
  }
};

inline std::string senza_spazi_ai_lati(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The inline marks a reader never sees: bold, code, and links (their text kept).
inline testo_righe senza_segni(const testo_righe& t) {
  testo_righe o;
  for (size_t i = 0; i < t.s.size(); ++i) {
    const char c = t.s[i];
    if (c == '*' || c == '`') continue;
    if (c == ']' && i + 1 < t.s.size() && t.s[i + 1] == '(') {
      const size_t fine = t.s.find(')', i);
      if (fine != std::string::npos) {
        i = fine;
        continue;
      }
    }
    if (c == '[') continue;
    o.aggiungi(c, t.riga[i]);
  }
  return o;
}

// Bytes inside double quotes or brackets: no clause ends there.
inline std::vector<char> protetti(const std::string& s) {
  std::vector<char> p(s.size(), 0);
  bool virgolette = false;
  int tonde = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {
      virgolette = !virgolette;
      p[i] = 1;
      continue;
    }
    if (!virgolette && s[i] == '(') ++tonde;
    p[i] = char(virgolette || tonde > 0);
    if (!virgolette && s[i] == ')' && tonde > 0) --tonde;
  }
  return p;
}

// The desk's abbreviations that a full stop and a capital follow without ending a sentence
// ("REGOL. A", "INT. RAPIDO").
inline bool abbreviazione_prima(const std::string& s, size_t punto) {
  static const char* const sigle[] = {"REGOL", "INT", "COMB", "INV", "SERB", "CIL", "MOT", "IND", "MAN", "BATT", "AUSIL", "AUTOM"};
  for (const char* a : sigle) {
    const size_t n = std::char_traits<char>::length(a);
    if (punto >= n && s.compare(punto - n, n, a) == 0 && (punto == n || !std::isalpha(static_cast<unsigned char>(s[punto - n - 1]))))
      return true;
  }
  return false;
}

// The clauses of a step: its sentences, cut again at ": ", "; " and ", then ".
inline std::vector<testo_righe> clausole(const testo_righe& t) {
  const std::vector<char> p = protetti(t.s);
  std::vector<testo_righe> c;
  size_t da = 0;
  auto taglia = [&](size_t a, size_t salta) {
    if (a > da) c.push_back(t.parte(da, a));
    da = a + salta;
  };
  for (size_t i = 0; i < t.s.size(); ++i) {
    if (p[i]) continue;
    const std::string resto = t.s.substr(i, 7);
    // A full stop ends a sentence before a capital, unless it ends one of the desk's
    // abbreviations ("REGOL. A"); before a small letter it is an abbreviation's ("INVERT. lever").
    const bool poi_minuscola = i + 2 < t.s.size() && std::islower(static_cast<unsigned char>(t.s[i + 2]));
    if (t.s[i] == '.' && (i + 1 == t.s.size() || (t.s[i + 1] == ' ' && !poi_minuscola && !abbreviazione_prima(t.s, i))))
      taglia(i, 1);
    else if ((t.s[i] == ':' || t.s[i] == ';') && (i + 1 == t.s.size() || t.s[i + 1] == ' ')) taglia(i, 1);
    else if (resto == ", then ") taglia(i, 7);
  }
  taglia(t.s.size(), 0);
  return c;
}

// A clause as read: what stands in brackets dropped, the spaces evened out.
inline std::string pulita(const std::string& s) {
  std::string o;
  int tonde = 0;
  bool virgolette = false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"' && tonde == 0) virgolette = !virgolette;
    if (!virgolette && s[i] == '(') {
      ++tonde;
      continue;
    }
    if (!virgolette && s[i] == ')' && tonde > 0) {
      --tonde;
      continue;
    }
    if (tonde > 0) continue;
    if (s[i] == ' ' && (o.empty() || o.back() == ' ')) continue;
    o += s[i];
  }
  o = senza_spazi_ai_lati(o);
  while (!o.empty() && (o.back() == '.' || o.back() == ',' || o.back() == ' ')) o.pop_back();
  // A space left before a comma where a bracket stood.
  for (size_t k; (k = o.find(" ,")) != std::string::npos;) o.erase(k, 1);
  return o;
}

inline std::string minuscole(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
inline bool inizia(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
inline bool finisce(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// The first ", " outside quotes.
inline size_t prima_virgola(const std::string& s) {
  const std::vector<char> p = protetti(s);
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (!p[i] && s[i] == ',' && s[i + 1] == ' ') return i;
  return std::string::npos;
}

// "3 s", "2 minutes", "about 10 s" (an estimate: twice it and 5 s more); -1 if not a duration.
inline double durata(std::string s) {
  bool circa = false;
  if (inizia(s, "about ")) {
    circa = true;
    s = s.substr(6);
  }
  if (inizia(s, "a ") || inizia(s, "an ")) s = "1" + s.substr(s.find(' '));
  char* fine = nullptr;
  const double n = std::strtod(s.c_str(), &fine);
  if (fine == s.c_str()) return -1;
  const std::string unita = senza_spazi_ai_lati(fine);
  double sec = -1;
  if (unita == "s" || unita == "second" || unita == "seconds") sec = n;
  else if (unita == "minute" || unita == "minutes" || unita == "min") sec = 60 * n;
  if (sec < 0) return -1;
  return circa ? 2 * sec + 5 : sec;
}

// "7:07", "20:46:30": seconds of the day; -1 if not a time.
inline double ora_del_giorno(const std::string& s) {
  int h = 0, m = 0, sec = 0;
  char dopo = 0;
  const int n = std::sscanf(s.c_str(), "%d:%d:%d%c", &h, &m, &sec, &dopo);
  if (n < 2 || n > 3 || h > 23 || m > 59 || sec > 59) return -1;
  return h * 3600.0 + m * 60 + sec;
}

inline condizione_scritta leggi_condizione(const std::string& s) {
  condizione_scritta c;
  std::string resto = s;
  size_t v = prima_virgola(resto);
  c.testo = senza_spazi_ai_lati(resto.substr(0, v));
  while (v != std::string::npos) {
    resto = resto.substr(v + 2);
    v = prima_virgola(resto);
    const std::string coda = senza_spazi_ai_lati(resto.substr(0, v));
    if (inizia(coda, "within ")) c.entro_s = durata(coda.substr(7));
    else if (inizia(coda, "by ")) c.entro_ora = ora_del_giorno(coda.substr(3));
  }
  return c;
}

// A clause that acts, read; an error text otherwise.
inline std::string leggi_azione(std::string c, azione& a) {
  const std::string w = minuscole(c.substr(0, c.find(' ')));
  const std::string resto = c.find(' ') == std::string::npos ? "" : senza_spazi_ai_lati(c.substr(c.find(' ') + 1));
  if (w == "press") {
    std::string k = resto;
    a.tipo = tipo_azione::premi;
    const size_t entro = k.find(" within ");
    if (entro != std::string::npos) {
      a.entro_s = durata(k.substr(entro + 8));
      if (a.entro_s < 0) return "no time in \"" + k.substr(entro + 1) + "\"";
      k = k.substr(0, entro);
    }
    if (finisce(k, " apart")) {
      const size_t v = k.rfind(", ");
      if (v == std::string::npos) return "\"apart\" wants a comma before it";
      a.ogni_s = durata(k.substr(v + 2, k.size() - 6 - v - 2));
      if (a.ogni_s <= 0) return "no time in \"" + k.substr(v + 2) + "\"";
      k = k.substr(0, v);
    }
    if (finisce(k, " at once")) {
      a.subito = true;
      k = k.substr(0, k.size() - 8);
    }
    std::vector<std::string> nomi;
    for (;;) {
      const size_t i = std::min(k.find(", "), k.find(" and "));
      if (i == std::string::npos) break;
      nomi.push_back(k.substr(0, i));
      k = k.substr(i + (k.compare(i, 2, ", ") == 0 ? 2 : 5));
      if (inizia(k, "and ")) k = k.substr(4);
    }
    nomi.push_back(k);
    for (std::string n : nomi) {
      n = senza_spazi_ai_lati(n);
      int volte = 1;
      if (finisce(n, " again")) n = n.substr(0, n.size() - 6);
      else if (finisce(n, " twice")) {
        volte = 2;
        n = n.substr(0, n.size() - 6);
      } else if (finisce(n, " times")) {
        const size_t sp = n.rfind(' ', n.size() - 7);
        if (sp == std::string::npos) return "no count in \"" + n + "\"";
        volte = std::atoi(n.c_str() + sp + 1);
        // The count in words, as a card writes it ("three times").
        static const char* const parole[] = {"three", "four", "five", "six"};
        for (int j = 0; j < int(std::size(parole)); ++j)
          if (n.compare(sp + 1, n.size() - 6 - sp - 1, parole[j]) == 0) volte = j + 3;
        n = n.substr(0, sp);
      }
      const std::optional<tasto_scheda> t = tasto_da_nome(n);
      if (!t) return "\"" + n + "\" is no key";
      if (volte < 1 || (a.volte != 1 && volte != a.volte)) return "\"" + n + "\": strokes miscounted";
      a.volte = volte;
      a.tasti.push_back(*t);
    }
    return "";
  }
  if (w == "hold") {
    const size_t finche = resto.find(" until "), per = resto.find(" for ");
    const size_t fine = std::min(finche, per);
    if (fine == std::string::npos) return "a held key wants \"until\" or \"for\"";
    const std::optional<tasto_scheda> t = tasto_da_nome(resto.substr(0, fine));
    if (!t) return "\"" + resto.substr(0, fine) + "\" is no key";
    a.tasti.push_back(*t);
    if (fine == finche) {
      a.tipo = tipo_azione::tieni_fino;
      a.condizione = leggi_condizione(resto.substr(finche + 7));
      return a.condizione.testo.empty() ? "held until nothing" : "";
    }
    std::string quanto = resto.substr(per + 5);
    if (finisce(quanto, " and let go")) quanto = quanto.substr(0, quanto.size() - 11);
    a.tipo = tipo_azione::tieni_per;
    a.per_s = durata(quanto);
    return a.per_s > 0 ? "" : "no time in \"" + quanto + "\"";
  }
  if (w == "click") {
    a.tipo = tipo_azione::clic;
    a.elemento = inizia(resto, "the ") ? resto.substr(4) : resto;
    return a.elemento.empty() ? "a click on nothing" : "";
  }
  if (w == "wait" || w == "until") {
    const size_t finche = c.find("until ");
    if (finche == std::string::npos) return "a wait wants \"until\"";
    a.tipo = tipo_azione::attendi;
    a.condizione = leggi_condizione(c.substr(finche + 6));
    return a.condizione.testo.empty() ? "a wait for nothing" : "";
  }
  if (w == "when" || w == "once" || w == "whenever") {
    const size_t v = prima_virgola(resto);
    if (v == std::string::npos) return "\"" + w + " …\" wants a comma before its action";
    a.tipo = w == "whenever" ? tipo_azione::ogni_volta : tipo_azione::quando;
    a.condizione = leggi_condizione(resto.substr(0, v));
    azione dopo;
    dopo.testo = senza_spazi_ai_lati(resto.substr(v + 2));
    dopo.riga = a.riga;
    const std::string e = leggi_azione(dopo.testo, dopo);
    if (!e.empty()) return e;
    if (dopo.tipo != tipo_azione::premi && dopo.tipo != tipo_azione::tieni_fino && dopo.tipo != tipo_azione::tieni_per &&
        dopo.tipo != tipo_azione::clic)
      return "after \"" + w + " …,\" a key or a click";
    a.dopo.push_back(dopo);
    return "";
  }
  return "?";
}

// The words a clause that acts begins with.
inline bool agisce(const std::string& c) {
  const std::string w = minuscole(c.substr(0, c.find(' ')));
  for (const char* v : {"press", "hold", "click", "wait", "wait,", "until", "when", "once", "whenever"})
    if (w == v) return true;
  return false;
}

// An action's condition, or its `dopo`'s: the step names what ends it.
inline bool ha_condizione(const azione& a) {
  return a.tipo == tipo_azione::tieni_fino || a.tipo == tipo_azione::attendi || a.tipo == tipo_azione::quando;
}

inline void leggi_passo(sequenza& q, passo& p, const testo_righe& t) {
  for (const testo_righe& c : clausole(t)) {
    std::string s = pulita(c.s);
    if (minuscole(s.substr(0, 5)) == "then ") s = s.substr(5);
    // "at once hold ↑ until …": the hand goes on half a second after the action before.
    const bool subito = minuscole(s.substr(0, 8)) == "at once ";
    if (subito) s = s.substr(8);
    if (s.empty() || !agisce(s)) continue;
    if (minuscole(s.substr(0, 5)) == "wait,") s = "Wait" + s.substr(5);
    azione a;
    a.testo = s;
    a.riga = c.riga.empty() ? p.riga : c.riga[c.s.find_first_not_of(' ') == std::string::npos ? 0 : c.s.find_first_not_of(' ')];
    const std::string e = leggi_azione(s, a);
    a.subito = a.subito || subito;
    if (!e.empty()) {
      q.errori.push_back(q.file + ":" + std::to_string(a.riga) + ": step " + std::to_string(p.numero) + ", \"" + s +
                         "\": " + (e == "?" ? "not understood" : e));
      continue;
    }
    p.azioni.push_back(a);
  }
  bool finisce_su_qualcosa = false;
  for (const azione& a : p.azioni) finisce_su_qualcosa = finisce_su_qualcosa || ha_condizione(a);
  if (!finisce_su_qualcosa)
    q.errori.push_back(q.file + ":" + std::to_string(p.riga) + ": step " + std::to_string(p.numero) +
                       " names no lamp, needle or notice that ends it");
}

inline std::map<std::string, std::string> leggi_attributi(const std::string& s) {
  std::map<std::string, std::string> m;
  std::vector<std::pair<size_t, size_t>> chiavi;  // (start of the key, its '=')
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '=') continue;
    size_t k = i;
    while (k > 0 && (std::isalnum(static_cast<unsigned char>(s[k - 1])) || s[k - 1] == '_')) --k;
    if (k < i && (k == 0 || s[k - 1] == ' ')) chiavi.emplace_back(k, i);
  }
  for (size_t j = 0; j < chiavi.size(); ++j) {
    const size_t fine = j + 1 < chiavi.size() ? chiavi[j + 1].first : s.size();
    m[s.substr(chiavi[j].first, chiavi[j].second - chiavi[j].first)] =
        senza_spazi_ai_lati(s.substr(chiavi[j].second + 1, fine - chiavi[j].second - 1));
  }
  return m;
}

// Every sequence of a page. `nome` is how failures name the page (doc/e646.md).
inline std::vector<sequenza> sequenze_della_pagina(const std::string& testo, const std::string& nome) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    righe.push_back(l);
  }
  std::vector<sequenza> trovate;
  const std::string apre = "<!-- passi:", chiude = "-->";
  for (size_t i = 0; i < righe.size(); ++i) {
    // At the start of its line: one indented is an example in a code block.
    const std::string r = senza_spazi_ai_lati(righe[i]);
    if (!inizia(righe[i], apre) || !finisce(r, chiude)) continue;
    sequenza q;
    q.file = nome;
    q.riga = int(i) + 1;
    q.attributi = leggi_attributi(r.substr(apre.size(), r.size() - apre.size() - chiude.size()));
    if (q.attributo("scenario").empty() || q.attributo("start").empty())
      q.errori.push_back(nome + ":" + std::to_string(q.riga) + ": the comment wants scenario= and start=");
    // The numbered list that follows: items, their indented lines, blank lines between items.
    // Comments on the lines right after this one share that list (one card, several scenarios).
    size_t k = i + 1;
    while (k < righe.size() && (senza_spazi_ai_lati(righe[k]).empty() || inizia(righe[k], apre))) ++k;
    passo corrente;
    testo_righe testo_passo;
    auto chiudi = [&] {
      if (corrente.numero == 0) return;
      corrente.testo = testo_passo.s;
      leggi_passo(q, corrente, senza_segni(testo_passo));
      q.passi.push_back(corrente);
      corrente = passo{};
      testo_passo = testo_righe{};
    };
    for (; k < righe.size(); ++k) {
      const std::string& l = righe[k];
      size_t cifre = 0;
      while (cifre < l.size() && std::isdigit(static_cast<unsigned char>(l[cifre]))) ++cifre;
      if (cifre > 0 && l.compare(cifre, 2, ". ") == 0) {
        chiudi();
        corrente.numero = std::atoi(l.c_str());
        corrente.riga = int(k) + 1;
        for (size_t j = cifre + 2; j < l.size(); ++j) testo_passo.aggiungi(l[j], int(k) + 1);
        if (corrente.numero != int(q.passi.size()) + 1)
          q.errori.push_back(nome + ":" + std::to_string(k + 1) + ": step " + std::to_string(corrente.numero) +
                             " out of order");
        continue;
      }
      if (senza_spazi_ai_lati(l).empty()) {
        size_t n = k + 1;
        while (n < righe.size() && senza_spazi_ai_lati(righe[n]).empty()) ++n;
        if (n < righe.size() && (std::isdigit(static_cast<unsigned char>(righe[n][0])) || inizia(righe[n], "   "))) continue;
        break;
      }
      if (!inizia(l, "   ") || corrente.numero == 0) break;
      testo_passo.aggiungi(' ', int(k) + 1);
      const std::string dentro = senza_spazi_ai_lati(l);
      for (char c : dentro) testo_passo.aggiungi(c, int(k) + 1);
    }
    chiudi();
    if (q.passi.empty()) q.errori.push_back(nome + ":" + std::to_string(q.riga) + ": no numbered steps follow the comment");
    trovate.push_back(q);
  }
  return trovate;
}

}  // namespace
}  // namespace vardomix::passi_scheda
