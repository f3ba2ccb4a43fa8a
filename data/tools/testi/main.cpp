// Builds help/testi.dat from the readable source of the text table: one entry per line,
// "<index><TAB><text>", UTF-8, with \n (CR LF), \t and \\ in the text; '#' lines are comments.
// The table is written with the program's own writer, in code page 1252.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "frame/testi.h"
#include "platform/testo.h"

namespace {

// Fills a text table from a source file and writes it out only when no line was rejected. The
// reader checks each line, resolves its escapes and converts it to code page 1252 before storing
// it under its index. A bad line is reported with its number and reading goes on, so one run can
// show several mistakes. The reporting helper returns false, which lets a caller report and record
// the failure in one statement.
bool errore(const std::string& sorgente, int riga, const std::string& messaggio) {
  std::cerr << sorgente << ":" << riga << ": " << messaggio << "\n";
  return false;
}

// The text of an entry with its escapes resolved; false on an unknown escape.
bool risolvi_sequenze(const std::string& testo, std::string& risultato) {
  risultato.clear();
  for (size_t i = 0; i < testo.size(); ++i) {
    if (testo[i] != '\\') {
      risultato += testo[i];
      continue;
    }
    // Steps onto the character after the backslash; a lone backslash at the end of the text has
    // none and fails.
    if (++i >= testo.size()) return false;
    switch (testo[i]) {
      case 'n': risultato += "\r\n"; break;
      case 't': risultato += '\t'; break;
      case '\\': risultato += '\\'; break;
      default: return false;
    }
  }
  return true;
}

bool leggi_sorgente(const std::string& sorgente, vardomix::tabella_testi& tabella) {
  std::ifstream file(sorgente, std::ios::binary);
  if (!file) return errore(sorgente, 0, "cannot be read");
  std::vector<bool> presente(vardomix::tabella_testi::numero_voci, false);
  std::string linea;
  int numero_riga = 0;
  bool buono = true;
  while (std::getline(file, linea)) {
    ++numero_riga;
    // The file is opened in binary mode, so a CR LF ending leaves its CR here.
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty() || linea[0] == '#') continue;
    const size_t tab = linea.find('\t');
    if (tab == std::string::npos || tab == 0) {
      buono = errore(sorgente, numero_riga, "expected <index><TAB><text>");
      continue;
    }
    int indice = 0;
    // At most four digits, so the number stays at or below 9999 and cannot overflow.
    bool numero_valido = tab <= 4;
    for (size_t k = 0; k < tab && numero_valido; ++k) {
      if (linea[k] < '0' || linea[k] > '9') numero_valido = false;
      else indice = indice * 10 + (linea[k] - '0');
    }
    if (!numero_valido || indice >= vardomix::tabella_testi::numero_voci) {
      buono = errore(sorgente, numero_riga, "index outside 0..1201");
      continue;
    }
    if (presente[static_cast<size_t>(indice)]) {
      buono = errore(sorgente, numero_riga, "index " + std::to_string(indice) + " given twice");
      continue;
    }
    // Marked before the text is checked, so a later line with this index counts as a duplicate
    // even if this one is rejected below.
    presente[static_cast<size_t>(indice)] = true;
    std::string testo;
    if (!risolvi_sequenze(linea.substr(tab + 1), testo)) {
      buono = errore(sorgente, numero_riga, "unknown escape (only \\n, \\t and \\\\)");
      continue;
    }
    const std::string cp1252 = vardomix::cp1252_da_utf8(testo);
    // Converting there and back must give the same bytes; a character that the code page cannot
    // hold does not survive the trip.
    if (vardomix::utf8_da_cp1252(cp1252) != testo) {
      buono = errore(sorgente, numero_riga, "text is not UTF-8 or holds characters outside code page 1252");
      continue;
    }
    if (cp1252.size() > 65535) {
      buono = errore(sorgente, numero_riga, "text longer than 65,535 bytes");
      continue;
    }
    tabella(indice) = cp1252;
  }
  return buono;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "use: " << argv[0] << " <testi.txt> <help/testi.dat>\n";
    return 2;
  }
  vardomix::tabella_testi tabella;
  if (!leggi_sorgente(argv[1], tabella)) return 1;
  std::error_code ec;
  // An error here is ignored, because the write below reports a folder that is not there.
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
  if (!vardomix::scrivi_file_testi(argv[2], tabella)) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
