#pragma once
// Reading the installed text files as they stand: a whole file in one string, and the
// Windows-1252 of the key files and help texts turned into UTF-8 for comparing with the manual.
#include <QString>
#include <fstream>
#include <sstream>
#include <string>

namespace vardomix::prova {

inline std::string leggi_file(const std::string& percorso) {
  std::ifstream f(percorso, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

inline std::string da_1252(const std::string& s) {
  return QString::fromLatin1(s.data(), qsizetype(s.size())).toStdString();
}

}  // namespace vardomix::prova
