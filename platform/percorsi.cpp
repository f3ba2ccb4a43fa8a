/*
 * Turns the program's code page 1252 paths into native UTF-8 paths, and tests whether a native
 * path stays within a folder. The registered folder is held once in both encodings;
 * percorso_nativo swaps the code page form at the head of a path for the native one, then looks up
 * the remaining components on disk one after another. Containment is judged on text alone in
 * dentro_cartella, while file_dati_sicuro first resolves both paths on disk and then calls it.
 * Register the folder before anything else: until then no prefix is mapped and file_dati_sicuro
 * answers false.
 */
#include "platform/percorsi.h"

#include <filesystem>

#include <dirent.h>
#include <sys/stat.h>

#include <QString>
#include <vector>

#include "platform/testo.h"

namespace vardomix {

namespace {

struct CartellaBase {
  std::string nativa;
  std::string programma;
};

CartellaBase& base() {
  static CartellaBase* b = new CartellaBase;  // used by static objects too, never destroyed
  return *b;
}

bool separatore(char c) {
  return c == '\\' || c == '/';
}

// A lone "/" is left as it is, so the root folder does not turn into an empty path.
std::string senza_separatore_finale(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The path begins with the folder, '\\' and '/' counting as the same, and the folder ends at
// a separator or at the end of the path.
bool comincia_con_cartella(const std::string& percorso, const std::string& cartella) {
  if (cartella.empty() || percorso.size() < cartella.size()) return false;
  for (size_t i = 0; i < cartella.size(); ++i) {
    const char a = percorso[i], b = cartella[i];
    if (a != b && !(separatore(a) && separatore(b))) return false;
  }
  // The separator test keeps "/opt/gioco2" from matching the folder "/opt/gioco". The last case
  // covers a folder that is itself "/", where the next character already belongs to a name.
  return percorso.size() == cartella.size() || separatore(percorso[cartella.size()]) ||
         separatore(cartella.back());
}

std::string unisci(const std::string& cartella, const std::string& nome) {
  if (cartella.empty()) return nome;
  if (cartella.back() == '/') return cartella + nome;
  return cartella + "/" + nome;
}

bool nome_esiste(const std::string& percorso) {
  struct stat info {};
  // lstat looks at the entry itself, so a symbolic link whose target is missing still counts as
  // existing.
  return ::lstat(percorso.c_str(), &info) == 0;
}

// The entry of the folder that equals the name without regard to case; an exact match
// wins, then the first in byte order. Empty when there is none or the folder cannot be read.
std::string trova_senza_maiuscole(const std::string& cartella, const std::string& nome) {
  const std::string dove = cartella.empty() ? std::string(".") : cartella;
  if (nome_esiste(unisci(dove, nome))) return nome;
  DIR* d = ::opendir(dove.c_str());
  if (!d) return {};
  const QString cercato = QString::fromUtf8(nome.data(), qsizetype(nome.size()));
  std::string trovato;
  while (const dirent* voce = ::readdir(d)) {
    const std::string candidato = voce->d_name;
    if (candidato == "." || candidato == "..") continue;
    if (QString::fromUtf8(candidato.data(), qsizetype(candidato.size()))
            .compare(cercato, Qt::CaseInsensitive) != 0)
      continue;
    // readdir promises no order, so keeping the smallest name makes the choice repeatable.
    if (trovato.empty() || candidato < trovato) trovato = candidato;
  }
  ::closedir(d);
  return trovato;
}

std::vector<std::string> componenti(const std::string& percorso) {
  std::vector<std::string> parti;
  size_t inizio = 0;
  for (size_t i = 0; i <= percorso.size(); ++i) {
    if (i == percorso.size() || percorso[i] == '/') {
      // Empty parts are dropped: "/a//b/" gives "a" and "b". Callers that need the leading or
      // trailing separator must note it themselves.
      if (i > inizio) parti.push_back(percorso.substr(inizio, i - inizio));
      inizio = i + 1;
    }
  }
  return parti;
}

// "." and ".." resolved textually; ".." above the root stays at the root.
std::string normalizza(const std::string& percorso) {
  const bool assoluto = !percorso.empty() && percorso[0] == '/';
  std::vector<std::string> pila;
  for (const auto& parte : componenti(percorso)) {
    if (parte == ".") continue;
    if (parte == "..") {
      // A ".." takes back one real name; with none left it is kept in a relative path and dropped
      // in an absolute one. So "a/../../b" gives "../b", and "/a/../../b" gives "/b".
      if (!pila.empty() && pila.back() != "..")
        pila.pop_back();
      else if (!assoluto)
        pila.push_back(parte);
      continue;
    }
    pila.push_back(parte);
  }
  std::string r = assoluto ? "/" : "";
  for (size_t i = 0; i < pila.size(); ++i) {
    if (i > 0) r += '/';
    r += pila[i];
  }
  return r.empty() ? std::string(".") : r;
}

}  // namespace

void imposta_cartella_base(const std::string& cartella_nativa) {
  auto& b = base();
  b.nativa = senza_separatore_finale(cartella_nativa);
  b.programma = cp1252_da_utf8(b.nativa);
}

const std::string& cartella_base_nativa() {
  return base().nativa;
}
const std::string& cartella_base() {
  return base().programma;
}

std::string percorso_nativo(const std::string& percorso) {
  if (percorso.empty()) return {};
  const auto& b = base();
  std::string radice;
  std::string resto;
  if (!b.programma.empty() && comincia_con_cartella(percorso, b.programma)) {
    radice = b.nativa;
    // The cut uses the length of the code page form and comes before the conversion, because the
    // same folder name can have another length in UTF-8.
    resto = utf8_da_cp1252(percorso.substr(b.programma.size()));
  } else {
    resto = utf8_da_cp1252(percorso);
    if (separatore(resto[0])) radice.assign(1, '/');
  }
  for (char& c : resto) {
    if (c == '\\') c = '/';
  }
  const bool separatore_finale = !resto.empty() && resto.back() == '/';

  std::string risultato = radice;
  bool esiste = true;  // while the path so far exists, components are looked up
  for (const auto& parte : componenti(resto)) {
    std::string nome = parte;
    if (esiste && parte != "." && parte != "..") {
      // With the folder "/opt/gioco" and "scenari/x.si3" on disk, "/opt/gioco\Scenari\X.SI3" grows
      // to "/opt/gioco/scenari" and then "/opt/gioco/scenari/x.si3". After the first component not
      // found, the rest is appended without touching the disk.
      const std::string trovato = trova_senza_maiuscole(risultato, parte);
      if (trovato.empty())
        esiste = false;
      else
        nome = trovato;
    }
    risultato = unisci(risultato, nome);
  }
  if (separatore_finale && !risultato.empty() && risultato.back() != '/') risultato += '/';
  return risultato;
}

bool nome_sicuro(const std::string& nome) {
  if (nome.empty() || nome == "." || nome == "..") return false;
  for (const char c : nome) {
    // Compared as unsigned, so accented letters (bytes from 0x80) are not taken for control
    // characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

bool dentro_cartella(const std::string& percorso_nativo, const std::string& cartella_nativa) {
  if (percorso_nativo.empty() || cartella_nativa.empty()) return false;
  const std::string p = normalizza(percorso_nativo);
  const std::string c = normalizza(cartella_nativa);
  if (p == c) return true;
  if (c == "/") return p[0] == '/';
  if (c == ".") return p != ".." && p.rfind("../", 0) != 0 && p[0] != '/';
  // The character after the prefix must be a separator, or "/opt/gioco2" would count as inside
  // "/opt/gioco". The root and "." are handled above because neither fits this pattern.
  return p.size() > c.size() && p.compare(0, c.size(), c) == 0 && p[c.size()] == '/';
}

bool file_dati_sicuro(const std::string& percorso_nativo) {
  namespace fs = std::filesystem;
  if (percorso_nativo.empty() || cartella_base_nativa().empty()) return false;
  std::error_code e;
  // canonical fails on a path that does not exist, which gives false. The folder is resolved the
  // same way below, so one registered through a link still compares equal.
  const fs::path reale = fs::canonical(fs::path(percorso_nativo), e);
  if (e || !fs::is_regular_file(reale, e) || e) return false;
  const fs::path cartella = fs::canonical(fs::path(cartella_base_nativa()), e);
  if (e) return false;
  return dentro_cartella(reale.string(), cartella.string());
}

}  // namespace vardomix
