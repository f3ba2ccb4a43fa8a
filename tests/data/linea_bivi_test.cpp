// The line language's junctions, the default line's junctions and works under the line, and
// its coupling train.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/file_vb.h"

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"

namespace vardomix::prova_linea_bivi {
namespace {

const std::string radice_sorgenti = std::string(VARDOMIX_FIXTURES) + "/../..";

std::string descrizione() {
  const auto b = leggi_file_intero(radice_sorgenti + "/data/linee/prato_vaiano.txt");
  return b ? std::string(b->begin(), b->end()) : std::string();
}

bool compila_treni_predefiniti(const std::string& testo, std::map<std::string, linea_compilata>& treni,
                               errore_linea& errore) {
  tipo_catalogo catalogo;
  std::string problema;
  if (!leggi_catalogo_sorgente(radice_sorgenti + "/data/catalogo/treno.txt", catalogo, problema)) return false;
  std::vector<linea_compilata> elenco;
  if (!compila_treni(testo, &catalogo, elenco, errore)) return false;
  for (auto& t : elenco) treni[t.scenario.titolo_treno] = std::move(t);
  return true;
}

// The objects of one code: section → object.
std::multimap<size_t, tipo_oggetto> oggetti(const linea_compilata& l, int codice) {
  std::multimap<size_t, tipo_oggetto> r;
  for (size_t s = 0; s < l.segmenti.size(); ++s)
    for (const auto& o : l.segmenti[s].oggetti)
      if (o.codice == codice) r.insert({s, o});
  return r;
}

const std::string parte_linea =
    "linea Prova\n"
    "treno 1\n"
    "lunghezza 4000\n"
    "ora_inizio 08:00:00\n"
    "rettilineo 4000\n"
    "velocita 0 4000 100\n"
    "stazione \"Alfa\" 2 100 600 partenza=08:01:00\n"
    "stazione \"Beta\" 4 2200 2800 arrivo=08:10:00\n";

TEST(LineaBivi, IlBivioScriveIlSuoOggettoEQuelliDeiPortali) {
  struct caso {
    std::string riga;
    int direzione, lato, tipo, classe, limite;
  };
  const caso casi[] = {
      {"bivio 1500 0 sinistra", 0, 1, 1, 0, 10},
      {"bivio 1490 1 destra curvatura=2 limite=7 libera", 1, 0, 0, 2, 7},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.riga);
    linea_compilata l;
    errore_linea e;
    ASSERT_TRUE(compila_linea(parte_linea + c.riga + "\n", nullptr, l, e)) << e.messaggio;
    const auto o = oggetti(l, 95);
    ASSERT_EQ(o.size(), 9u);
    for (const auto& [s, b] : o) {
      EXPECT_EQ(b.parametri[1], c.direzione + 10 * c.limite);
      EXPECT_EQ(b.parametri[2], c.lato);
      EXPECT_EQ(b.parametri[3], c.tipo);
      EXPECT_EQ(b.valore, c.classe);
      // Every referring slot finds the junction at 50·s − (50·p4 − 500).
      const int p4 = b.parametri[4];
      EXPECT_EQ(p4 == 0 ? int(50 * s) : int(50 * s) - (50 * p4 - 500), 1500);
      if (p4 != 0) { EXPECT_EQ(int(s) > 30, c.direzione == 0) << "portals on the branch's side"; }
    }
  }
}

TEST(LineaBivi, DirezioneLatoEOpzioniSbagliateSonoRifiutate) {
  for (const char* riga : {"bivio 1500 2 sinistra", "bivio 1500 01 sinistra", "bivio 1500 avanti sinistra",
                           "bivio 1500 0 sopra", "bivio 1500 0 sinistra curvatura=3", "bivio 1500 0",
                           "bivio 300 1 destra"}) {
    SCOPED_TRACE(riga);
    linea_compilata l;
    errore_linea e;
    EXPECT_FALSE(compila_linea(parte_linea + riga + "\n", nullptr, l, e));
    EXPECT_GT(e.riga, 0);
  }
}

TEST(LineaBivi, LaLineaPredefinitaHaBiviOpereSottoEIlTrenoDellAggancio) {
  std::map<std::string, linea_compilata> treni;
  errore_linea e;
  ASSERT_TRUE(compila_treni_predefiniti(descrizione(), treni, e)) << e.messaggio;
  ASSERT_EQ(treni.count("544"), 1u);
  ASSERT_EQ(treni.count("94541"), 1u);
  const linea_compilata& l = treni["544"];
  // Junctions at the station throats, where the points are heard, and the two of the yard past
  // Vernio.
  std::map<size_t, int> bivi;
  for (const auto& [s, b] : oggetti(l, 95))
    if (b.parametri[4] == 0) bivi[s] = b.parametri[1] % 10;
  EXPECT_EQ(bivi, (std::map<size_t, int>{{17, 0}, {157, 0}, {172, 1}, {365, 0}, {380, 0}, {389, 1}}));
  // A four-lane road with its median and a double electrified railway pass under the line.
  bool strada = false, ferrovia = false;
  for (const auto& [s, w] : oggetti(l, 87)) {
    strada = strada || w.parametri[4] == 8;
    ferrovia = ferrovia || w.parametri[4] == 6000;
  }
  EXPECT_TRUE(strada);
  EXPECT_TRUE(ferrovia);
  // The coupling train: coaches standing at Vernio and a picture object, only in its scenario.
  const linea_compilata& a = treni["94541"];
  EXPECT_EQ(oggetti(a, 75).size(), 1u);
  EXPECT_EQ(oggetti(a, 76).size(), 1u);
  EXPECT_EQ(oggetti(a, 70).size(), 1u);
  EXPECT_EQ(oggetti(l, 75).size(), 0u);
  EXPECT_EQ(oggetti(a, 95).size(), oggetti(l, 95).size()) << "the line's junctions serve both trains";
}

}  // namespace
}  // namespace vardomix::prova_linea_bivi
