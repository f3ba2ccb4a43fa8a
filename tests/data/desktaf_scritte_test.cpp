// The TAF desk's lettering over its row of switches, read from the installed desk picture and
// cab layout as a driver reads them: each name stands over the switch it names, none over the
// line-breaker buttons beside them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/file_vb.h"
#include "platform/superficie.h"

namespace vardomix::prova_desktaf_scritte {
namespace {

const std::string programma = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/";

// "nome, x, y" records of a cab layout file.
std::map<std::string, std::pair<int, int>> posizioni(const std::string& relativo) {
  std::map<std::string, std::pair<int, int>> r;
  const auto b = leggi_file_intero(programma + relativo);
  EXPECT_TRUE(b) << relativo;
  if (!b) return r;
  const std::string t(b->begin(), b->end());
  size_t i = 0;
  while (i < t.size()) {
    size_t fine = t.find('\n', i);
    if (fine == std::string::npos) fine = t.size();
    const std::string riga = t.substr(i, fine - i);
    const size_t a = riga.find(','), c = riga.find(',', a + 1);
    if (a != std::string::npos && c != std::string::npos) {
      std::string nome = riga.substr(0, a);
      if (nome.size() >= 2 && nome.front() == '"' && nome.back() == '"') nome = nome.substr(1, nome.size() - 2);
      r[nome] = {std::stoi(riga.substr(a + 1)), std::stoi(riga.substr(c + 1))};
    }
    i = fine + 1;
  }
  return r;
}

double luce(uint32_t p) { return 0.299 * (p >> 16 & 255u) + 0.587 * (p >> 8 & 255u) + 0.114 * (p & 255u); }

// A word of lettering: the columns of a run of inked columns.
struct parola {
  int da = 0, a = 0;  // first and last column
  double centro() const { return (da + a + 1) / 2.0; }
};

TEST(DeskTaf, OgniNomeStaSopraIlSuoInterruttore) {
  Superficie banco, levetta, pulsante;
  ASSERT_TRUE(banco.carica_bmp(programma + "Taf/bmp/Taf_cabina.bmp"));
  // The switches' and the breaker button's sizes: their lit pictures.
  ASSERT_TRUE(levetta.carica_bmp(programma + "Taf/bmp/taf_interruttori_banco_on.bmp"));
  ASSERT_TRUE(pulsante.carica_bmp(programma + "Taf/bmp/taf_pulsante_chiusura_ir_on.bmp"));
  const auto dove = posizioni("Taf/cabina_TAF.txt");
  const char* nomi[] = {"interruttore t1", "interruttore t2", "interruttore cd", "interruttore gs"};
  std::vector<std::pair<int, int>> interruttori;
  for (const char* n : nomi) {
    ASSERT_TRUE(dove.count(n)) << n;
    interruttori.push_back(dove.at(n));
  }
  ASSERT_TRUE(dove.count("ir comando chiusura"));
  const auto [x_ir, y_ir] = dove.at("ir comando chiusura");
  const int y = interruttori[0].second;
  for (const auto& i : interruttori) ASSERT_EQ(i.second, y) << "the switches in one row";

  // The lettering: light ink in the ten rows above the switches, on the dark desk.
  const int riga_da = y - 10, riga_a = y - 1;
  const int x_da = interruttori.front().first - 30, x_a = x_ir + pulsante.larghezza() + 30;
  auto colonna_inchiostrata = [&](int x) {
    for (int r = riga_da; r <= riga_a; ++r)
      if (luce(banco.riga(r)[x]) > 120) return true;
    return false;
  };
  std::vector<parola> parole;
  for (int x = x_da; x < x_a; ++x) {
    if (!colonna_inchiostrata(x)) continue;
    // Letters of one word stand at most two blank columns apart, words further.
    if (!parole.empty() && x - parole.back().a <= 3) parole.back().a = x;
    else parole.push_back({x, x});
  }
  std::string lette;
  for (const parola& p : parole) lette += " " + std::to_string(p.da) + "-" + std::to_string(p.a);
  SCOPED_TRACE("words at columns" + lette);

  // Four names, each centred over its switch, within the switch's width.
  ASSERT_EQ(parole.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    const int x = interruttori[k].first;
    EXPECT_GE(parole[k].centro(), x) << nomi[k];
    EXPECT_LE(parole[k].centro(), x + levetta.larghezza()) << nomi[k];
    // Nearer to its own switch than to either neighbour.
    for (size_t j = 0; j < 4; ++j)
      if (j != k) {
        EXPECT_LT(std::fabs(parole[k].centro() - (x + levetta.larghezza() / 2.0)),
                  std::fabs(parole[k].centro() - (interruttori[j].first + levetta.larghezza() / 2.0)))
            << nomi[k];
      }
  }
  // Nothing of them over the breaker button.
  for (const parola& p : parole) EXPECT_LT(p.a, x_ir) << "lettering over the breaker's closing button";
}

}  // namespace
}  // namespace vardomix::prova_desktaf_scritte
