// The panoramas of a line's trains: a train without backgrounds of its own takes the line's,
// one with its own (the sky of its weather) has those alone, from the metre 0; and the default
// line's light rain of the 18562 runs under the overcast panoramas.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/superficie.h"
#include "scenario/tipi_scenario.h"

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"

namespace vardomix::prova_linea_sfondi {
namespace {

const std::string parte_linea =
    "linea Prova\n"
    "lunghezza 8000\n"
    "rettilineo 8000\n"
    "velocita 0 8000 100\n"
    "sfondo 0 1\n"
    "sfondo 5000 2\n";
std::string treno_di(const std::string& nome, const std::string& proprio) {
  return "treno " + nome + "\nora_inizio 08:00:00\n" + proprio +
         "stazione \"Alfa\" 2 100 600 partenza=08:01:00\nstazione \"Beta\" 4 6200 6800 arrivo=08:10:00\n";
}

// The entries in force: start metre → picture number.
std::vector<std::pair<int32_t, int>> sfondi(const linea_compilata& l) {
  std::vector<std::pair<int32_t, int>> v;
  for (size_t i = 0; i < l.scenario.sfondi.size(); ++i) {
    const tipo_sfondo& f = l.scenario.sfondi[i];
    if (i > 0 && f.inizio == 0) break;
    v.push_back({f.inizio, f.immagine});
  }
  return v;
}

TEST(LineaSfondi, IPanoramiDelTrenoSostituisconoQuelliDellaLinea) {
  std::vector<linea_compilata> treni;
  errore_linea e;
  ASSERT_TRUE(compila_treni(parte_linea + treno_di("1", "") + treno_di("2", "sfondo 0 4\nsfondo 6000 5\n"), nullptr,
                            treni, e))
      << e.messaggio;
  ASSERT_EQ(treni.size(), 2u);
  const std::vector<std::pair<int32_t, int>> della_linea = {{0, 1}, {5000, 2}}, propri = {{0, 4}, {6000, 5}};
  EXPECT_EQ(sfondi(treni[0]), della_linea);
  EXPECT_EQ(sfondi(treni[1]), propri);
  // The train's own list, like the line's, starts at the metre 0 and rises.
  EXPECT_FALSE(compila_treni(parte_linea + treno_di("3", "sfondo 100 4\n"), nullptr, treni, e));
}

// The sky of an installed panorama: the mean of its top rows, red and blue.
std::pair<double, double> cielo(int immagine) {
  Superficie s;
  EXPECT_TRUE(s.carica_bmp(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/bmp/sfondo" + std::to_string(immagine) + ".bmp"));
  double r = 0, b = 0;
  int n = 0;
  for (int y = 46; y < 90; ++y)
    for (int x = 0; x < s.larghezza(); x += 5) {
      const uint32_t p = s.riga(y)[x];
      r += double((p >> 16) & 255), b += double(p & 255), ++n;
    }
  return {r / n, b / n};
}

TEST(LineaSfondi, LaPioggerellaDel18562CadeSottoIlCieloCoperto) {
  tipo_scenario s;
  ASSERT_TRUE(leggi_file_scenario(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/scenari/Prato_Vaiano_18562.si3", s).letto);
  for (size_t i = 0; i < s.sfondi.size() && (i == 0 || s.sfondi[i].inizio != 0); ++i) {
    SCOPED_TRACE(testing::Message() << "from " << s.sfondi[i].inizio << " m");
    const auto [r, b] = cielo(s.sfondi[i].immagine);
    // Grey cloud, not the clear days' blue (whose blue stands 60 and more above its red).
    EXPECT_LT(b - r, 15) << "red " << r << ", blue " << b;
  }
  // The clear-day trains keep the blue sky.
  tipo_scenario sereno;
  ASSERT_TRUE(leggi_file_scenario(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/scenari/Prato_Vaiano_18560.si3", sereno).letto);
  const auto [r, b] = cielo(sereno.sfondi[0].immagine);
  EXPECT_GT(b - r, 40);
}

}  // namespace
}  // namespace vardomix::prova_linea_sfondi
