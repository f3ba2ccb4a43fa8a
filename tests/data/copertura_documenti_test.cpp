// Every installed scenario carries its papers: the train sheet, the timetable, the slow-down
// notice, the route notes, the traction unit's data sheet and its line's profile, and the
// program, loading the scenario, lists them in its Documents menu (the traction sheet for the
// vehicle the scenario runs). The scenarios are those the build installed, whichever line
// descriptions made them, so a scenario added later is held to the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/testo.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_copertura_documenti {
namespace {

// Route and train of every installed scenario record.
std::vector<std::pair<std::string, std::string>> scenari_installati() {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> v;
  for (const auto& voce : fs::directory_iterator(fs::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari")) {
    if (voce.path().extension() != ".si3") continue;
    tipo_scenario s;
    if (!leggi_file_scenario(voce.path().string(), s).letto) continue;
    v.emplace_back(s.titolo_linea, s.titolo_treno);
  }
  std::sort(v.begin(), v.end());
  return v;
}

bool esiste(const std::string& nome) {
  return std::filesystem::exists(std::filesystem::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / nome);
}

template <size_t N>
std::vector<std::string> pieni(const std::array<std::string, N>& lista) {
  std::vector<std::string> v;
  for (const auto& s : lista)
    if (!s.empty()) v.push_back(s);
  return v;
}

bool contiene(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

class CoperturaDocumenti : public ProvaProgramma {
 protected:
  void SetUp() override { prepara_finestre(); }
  void TearDown() override { rilascia_finestre(); }
};

TEST_F(CoperturaDocumenti, OgniScenarioInstallatoHaLeSueCarte) {
  const auto scenari = scenari_installati();
  // The two shipped lines' seven scenarios at least; the new ones are held to the same below.
  ASSERT_GE(scenari.size(), 7u);
  for (const auto& [linea, treno] : scenari) {
    SCOPED_TRACE(linea + "_" + treno);
    const std::string base = linea + "_" + treno + "_";
    for (const char* carta : {"scheda_treno.txt", "orario.txt", "rallentamenti.txt", "note.rtf"})
      EXPECT_TRUE(esiste(base + carta)) << carta;
    EXPECT_TRUE(esiste(linea + "_linea Profilo della linea.jpg"));

    // The program loads the scenario and lists its papers.
    nome_percorso = linea;
    nome_treno = treno;
    ASSERT_EQ(carica_scenario(), 0);
    esci_scenario = 0;
    const auto treno_elenco = pieni(documenti_treno);
    ASSERT_FALSE(treno_elenco.empty());
    EXPECT_EQ(treno_elenco.front(), "scheda_treno") << "the train sheet comes first";
    EXPECT_TRUE(contiene(treno_elenco, "orario"));
    // The notice is listed when the train meets a slow-down; without one it says so and the
    // program leaves it out.
    int32_t da = -1, a = 0;
    for (size_t i = 1; i < scenario.stazioni.size() && scenario.stazioni[i].tipo != 0; ++i) {
      if (da < 0) da = scenario.stazioni[i].inizio;
      a = scenario.stazioni[i].fine;
    }
    bool rallentamento = false;
    for (size_t k = 1; k < segmenti_linea.size(); ++k)
      for (const auto& o : segmenti_linea[k].oggetti)
        if (o.codice == oggetto_inizio_rallentamento) {
          const int32_t inizio = static_cast<int32_t>(k - 1) * 50;
          rallentamento = rallentamento || (inizio >= da && inizio < a);
        }
    if (rallentamento) { EXPECT_TRUE(contiene(treno_elenco, "rallentamenti")); }
    EXPECT_TRUE(contiene(pieni(documenti_linea), " Profilo della linea"));
    // The traction unit's sheet, listed for the vehicle the scenario loads with.
    const auto mezzo_elenco = pieni(documenti_mezzo);
    ASSERT_EQ(mezzo_elenco.size(), 1u) << "one data sheet of the traction unit";
    EXPECT_NE(mezzo_elenco.front().find("dati principali"), std::string::npos);
    EXPECT_TRUE(esiste(base + "dmdt" + mezzo_elenco.front() + ".bmp"));
  }
}

}  // namespace
}  // namespace vardomix::prova_copertura_documenti
