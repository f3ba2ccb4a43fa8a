#pragma once
// The records of a cab layout file's text, by element name: "name",x,y or name, x, y per line
// (the two spellings the desks' files use).
#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace vardomix::prova {

inline std::map<std::string, std::pair<int, int>> posizioni_banco(const std::string& t) {
  std::map<std::string, std::pair<int, int>> r;
  size_t i = 0;
  while (i < t.size()) {
    size_t fine = t.find('\n', i);
    if (fine == std::string::npos) fine = t.size();
    std::string riga = t.substr(i, fine - i);
    i = fine + 1;
    riga.erase(std::remove(riga.begin(), riga.end(), '"'), riga.end());
    const size_t a = riga.find(','), b = riga.find(',', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    r[riga.substr(0, a)] = {std::stoi(riga.substr(a + 1)), std::stoi(riga.substr(b + 1))};
  }
  return r;
}

}  // namespace vardomix::prova
