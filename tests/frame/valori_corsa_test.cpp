// The values a run owns go back before each load only when the list of frame/valori_corsa.cpp
// names them: every shared variable of the headers whose values all belong to a run must be
// on it, or among the few it leaves out on purpose. A variable added to one of those headers
// and forgotten there would be carried from one run into the next.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vardomix::prova_valori_corsa {
namespace {

const std::string sorgenti = std::string(VARDOMIX_FIXTURES) + "/../..";

std::string leggi(const std::string& relativo) {
  std::ifstream f(sorgenti + "/" + relativo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The names of the variables a header declares with `inline` (not constants, functions or
// references to other variables).
std::vector<std::string> variabili(const std::string& testo) {
  const std::string senza_commenti = std::regex_replace(testo, std::regex("//[^\n]*"), "");
  std::vector<std::string> nomi;
  const std::regex dichiarazione(R"(\ninline\s+([^;]*);)");
  for (std::sregex_iterator it(senza_commenti.begin(), senza_commenti.end(), dichiarazione), fine; it != fine;
       ++it) {
    const std::string d = (*it)[1];
    if (d.rfind("constexpr", 0) == 0) continue;
    // Declarators at depth 0, split by commas.
    std::vector<std::string> parti(1);
    int profondita = 0;
    for (char c : d) {
      if (c == '<' || c == '(' || c == '{' || c == '[') ++profondita;
      if (c == '>' || c == ')' || c == '}' || c == ']') --profondita;
      if (c == ',' && profondita == 0)
        parti.emplace_back();
      else
        parti.back() += c;
    }
    const std::string primo = parti[0].substr(0, parti[0].find_first_of("={"));
    if (primo.find('(') != std::string::npos || primo.find('&') != std::string::npos) continue;
    std::smatch m;
    const std::regex ultimo_nome(R"(([A-Za-z_]\w*)\s*$)");
    if (std::regex_search(primo, m, ultimo_nome)) nomi.push_back(m[1]);
    for (size_t i = 1; i < parti.size(); ++i)
      if (std::regex_search(parti[i], m, std::regex(R"(^\s*([A-Za-z_]\w*))"))) nomi.push_back(m[1]);
  }
  return nomi;
}

// Every word of a text.
std::set<std::string> parole(const std::string& testo) {
  std::set<std::string> p;
  std::string w;
  for (char c : testo + ' ') {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      w += c;
    } else if (!w.empty()) {
      p.insert(w);
      w.clear();
    }
  }
  return p;
}

TEST(ValoriCorsa, OgniVariabileDiUnaCorsaTornaAlValoreIniziale) {
  const std::set<std::string> lista = parole(leggi("frame/valori_corsa.cpp"));
  ASSERT_FALSE(lista.empty());
  // Left out on purpose: the sound device, the buffer queries' scratch records, the menu's
  // speed-check level, the competition's distance and the sand a chain carries on.
  const std::set<std::string> tenute = {
      "oggetto_directx", "dispositivo_suono", "descrizione_buffer",         "caratteristiche_buffer",
      "cursore_suono",   "formato_suono",     "livello_controllo_velocita", "distanza_gara_con_rs",
      "riserva_sabbia"};
  const char* intestazioni[] = {
      "supervision/stato_supervision.h",
      "view/stato_view.h",
      "sound/stato_sound.h",
      "scenery/signals/stato_signals.h",
      "scenery/stations/stato_stations.h",
      "scenery/track/stato_track.h",
      "vehicles/stato_mezzi.h",
      "vehicles/e444r/stato_e444r.h",
      "vehicles/e646/stato_e646.h",
      "vehicles/e646/suoni_e646_stato.h",
      "vehicles/e645/stato_e645.h",
      "vehicles/taf/stato_taf.h",
      "vehicles/taf/stato_suoni_taf.h",
      "vehicles/ale642/stato_ale642.h",
      "vehicles/ale642/stato_banco_ale642.h",
  };
  size_t contate = 0;
  for (const char* h : intestazioni) {
    const std::string testo = leggi(h);
    ASSERT_FALSE(testo.empty()) << h;
    for (const std::string& nome : variabili(testo)) {
      ++contate;
      if (tenute.count(nome)) continue;
      EXPECT_TRUE(lista.count(nome)) << nome << " (" << h << ")";
    }
  }
  // The headers were read as declarations, not as nothing.
  EXPECT_GT(contate, 1400u);
}

}  // namespace
}  // namespace vardomix::prova_valori_corsa
