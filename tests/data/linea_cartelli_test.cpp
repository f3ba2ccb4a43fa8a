// The default line shows every kind of lineside board, and the line language gives the
// neutral section and its lower-pantograph board their own kinds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/file_vb.h"

// The builder is a data tool, not part of the core library: it is compiled into this test.
#include "data/tools/linea/compilatore_linea.h"

namespace vardomix::prova_linea_cartelli {
namespace {

const std::string radice_sorgenti = std::string(VARDOMIX_FIXTURES) + "/../..";

std::string descrizione() {
  const auto b = leggi_file_intero(radice_sorgenti + "/data/linee/prato_vaiano.txt");
  return b ? std::string(b->begin(), b->end()) : std::string();
}

// The default description carries several trains on one line; these tests look at the 544.
bool compila_544(const std::string& testo, const tipo_catalogo* catalogo, linea_compilata& linea, errore_linea& errore) {
  std::vector<linea_compilata> treni;
  if (!compila_treni(testo, catalogo, treni, errore)) return false;
  for (auto& t : treni)
    if (t.scenario.titolo_treno == "544") {
      linea = std::move(t);
      return true;
    }
  errore.messaggio = "nessun treno 544 nella descrizione";
  return false;
}

bool compila(const std::string& testo, linea_compilata& linea, errore_linea& errore) {
  tipo_catalogo catalogo;
  std::string problema;
  if (!leggi_catalogo_sorgente(radice_sorgenti + "/data/catalogo/treno.txt", catalogo, problema)) return false;
  return compila_544(testo, &catalogo, linea, errore);
}

// Objects by code: (section, object).
std::multimap<int, std::pair<size_t, tipo_oggetto>> oggetti(const linea_compilata& l) {
  std::multimap<int, std::pair<size_t, tipo_oggetto>> r;
  for (size_t s = 0; s < l.segmenti.size(); ++s)
    for (const auto& o : l.segmenti[s].oggetti)
      if (o.codice != 0) r.insert({o.codice, {s, o}});
  return r;
}

TEST(LineaCartelli, OgniTipoDiTabellaSullaLineaPredefinita) {
  linea_compilata l;
  errore_linea e;
  ASSERT_TRUE(compila(descrizione(), l, e)) << e.messaggio;
  const auto o = oggetti(l);
  for (const int codice : {2, 3, 4, 5, 6, 14, 30, 33, 57, 58, 59, 60, 62, 63, 99})
    EXPECT_GT(o.count(codice), 0u) << codice;
  // Striped slow-down boards are drawn only with an even parameter byte.
  for (auto [a, b] = o.equal_range(5); a != b; ++a) EXPECT_EQ(a->second.second.valore % 2, 0);
  std::set<int> cfs;
  for (auto [a, b] = o.equal_range(60); a != b; ++a) cfs.insert(a->second.second.parametri[1]);
  EXPECT_EQ(cfs, (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(o.count(63), 2u);  // the two halts
  // The lower-pantograph board comes before the neutral section at 11,060 m.
  const auto a33 = o.find(33), a30 = o.find(30);
  ASSERT_NE(a33, o.end());
  ASSERT_NE(a30, o.end());
  EXPECT_LT(a33->second.first, a30->second.first);
  EXPECT_EQ(a30->second.first, 11060u / 50);
}

TEST(LineaCartelli, TipoDelTrattoNeutroEDellaTabellaArchetti) {
  const std::string base = descrizione();
  const std::string riga = "tratto_neutro 11060 25 tipo=0 tabelle preavviso=300 archetti=0";
  ASSERT_NE(base.find(riga), std::string::npos);
  struct caso {
    std::string nuova;
    bool buona;
    int tipo_30, tipo_33;
  };
  const caso casi[] = {
      {"tratto_neutro 11050 50 tipo=2 tabelle preavviso=300 archetti=1", true, 2, 1},
      {"tratto_neutro 11060 25 tabelle preavviso=300", true, 0, 0},
      {"tratto_neutro 11060 25 tipo=1 preavviso=300 archetti=2", true, 1, 2},
      {"tratto_neutro 11060 25 archetti=1", false, 0, 0},
      {"tratto_neutro 11060 25 preavviso=300 archetti=4", false, 0, 0},
  };
  for (const auto& k : casi) {
    std::string testo = base;
    testo.replace(testo.find(riga), riga.size(), k.nuova);
    linea_compilata l;
    errore_linea e;
    ASSERT_EQ(compila(testo, l, e), k.buona) << k.nuova << ": " << e.messaggio;
    if (!k.buona) continue;
    const auto o = oggetti(l);
    EXPECT_EQ(o.find(30)->second.second.parametri[3], k.tipo_30) << k.nuova;
    EXPECT_EQ(o.find(33)->second.second.parametri[1], k.tipo_33) << k.nuova;
  }
  // Striped boards: the stripe count 1…4 only.
  const std::string r = "rallentamento 15200 15700 60 avviso=1000 tavole=3";
  ASSERT_NE(base.find(r), std::string::npos);
  for (const auto& [opzione, buona] : {std::pair<std::string, bool>{"tavole=4", true}, {"tavole=5", false}}) {
    std::string testo = base;
    testo.replace(testo.find(r), r.size(), "rallentamento 15200 15700 60 avviso=1000 " + opzione);
    linea_compilata l;
    errore_linea e;
    EXPECT_EQ(compila(testo, l, e), buona) << opzione;
  }
}

}  // namespace
}  // namespace vardomix::prova_linea_cartelli
