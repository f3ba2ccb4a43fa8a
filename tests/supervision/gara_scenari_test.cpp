// Competition mode on the installed scenarios: Opzioni › Gara accepts every one of them (each
// carries the competition value of its own titles and object table), and a competition run of
// the light engine 94541, reloaded in competition mode as the menu asks, ends with its score
// file written for its train and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frame/menu_corsa.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/finestre_messaggio.h"
#include "platform/testo.h"
#include "scenario/caricamento.h"
#include "scenario/stato_scenario.h"
#include "supervision/codici_oggetti.h"
#include "supervision/eventi_scenario.h"
#include "supervision/punteggio.h"
#include "supervision/stato_supervision.h"
#include "supervision/valutazione.h"
#include "tests/support/programma_prova.h"

namespace vardomix::prova_gara_scenari {
namespace {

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

bool chiesto(int testo) {
  for (const auto& f : finestre_richieste())
    if (f.prompt == testi(testo)) return true;
  return false;
}

class GaraScenari : public ProvaProgramma {
 protected:
  void SetUp() override {
    prepara_finestre();
    risposta_si_no = vbYes;  // "Vuoi attivare la gara?" Yes
  }
  void TearDown() override {
    gara_attiva = 0;
    rilascia_finestre();
  }
  void carica(const std::string& linea, const std::string& treno) {
    nome_percorso = linea;
    nome_treno = treno;
    ASSERT_EQ(carica_scenario(), 0);
    esci_scenario = 0;
    richiesta_carica_scenario = 0;
  }
};

TEST_F(GaraScenari, LaGaraAccettaOgniScenarioInstallato) {
  const auto scenari = scenari_installati();
  ASSERT_GE(scenari.size(), 7u);
  for (const auto& [linea, treno] : scenari) {
    SCOPED_TRACE(linea + "_" + treno);
    carica(linea, treno);
    EXPECT_NE(scenario.codice_gara, 0);
    EXPECT_EQ(scenario.codice_gara, codice_gara_atteso());
    azzera_finestre_richieste();
    gara_attiva = 0;
    gara__Click();
    EXPECT_TRUE(chiesto(44));
    EXPECT_FALSE(chiesto(46)) << "refused";
    EXPECT_EQ(gara_attiva, -1);
    EXPECT_EQ(esci_scenario, 1) << "the run ends to be loaded again in competition mode";
    gara_attiva = 0;
  }
}

// The 6201 receives a document at Pieve Sant'Andrea (4,600 m): the object is taken up once
// reached, and the scenario driven past it is still the one its value was written for.
TEST_F(GaraScenari, LaGaraAccettaIlTrenoOltreIlSuoDocumento) {
  carica("Borgonuovo_Roccalta", "6201");
  size_t sezione = 0, posto = 0;
  for (size_t k = 4600 / 50; k < segmenti_linea.size() && sezione == 0; ++k)
    for (size_t i = 0; i < segmenti_linea[k].oggetti.size(); ++i)
      if (segmenti_linea[k].oggetti[i].codice == oggetto_nuovo_modulo) sezione = k, posto = i;
  ASSERT_NE(sezione, 0u) << "the document object";
  posizione_treno = 50.0 * double(sezione) + 5;
  velocita_treno = 8;
  oggetti_vari();  // the frame's object handlers
  ASSERT_EQ(segmenti_linea[sezione].oggetti[posto].codice, oggetto_vuoto) << "taken up";
  ASSERT_NE(documenti_da_consegnare[0], 0);
  azzera_finestre_richieste();
  gara__Click();
  EXPECT_FALSE(chiesto(46)) << "refused";
  EXPECT_EQ(gara_attiva, -1);
}

TEST_F(GaraScenari, UnaCorsaInGaraScriveIlSuoPunteggio) {
  cartella.rimuovi("punteggio.txt");
  carica("Prato_Vaiano", "94541");
  gara__Click();
  ASSERT_EQ(gara_attiva, -1);
  ASSERT_EQ(richiesta_carica_scenario, -1);
  // The main loop loads the scenario again; the competition mode lasts through the load.
  carica("Prato_Vaiano", "94541");
  ASSERT_EQ(gara_attiva, -1);
  // The run reaches its end with a clean record and 1,200 m driven under cab signalling.
  distanza_gara_con_rs = 1200;
  ore_arrivo = 8;
  minuti_arrivo = 8;
  secondi_arrivo = 10;
  penalita_servizio = 0;
  errori_conduzione = 0;
  punti_penalita = 0;
  scrivi_messaggio_finale();
  EXPECT_EQ(gara_attiva, 0) << "a competition run gives one score";
  const auto testo = cartella.leggi("punteggio.txt");
  ASSERT_TRUE(testo.has_value());
  std::vector<std::string> righe;
  std::istringstream in(*testo);
  for (std::string r; std::getline(in, r);) righe.push_back(r.empty() || r.back() != '\r' ? r : r.substr(0, r.size() - 1));
  ASSERT_GE(righe.size(), 5u);
  EXPECT_EQ(righe[2], " " + testi(128) + " 94541");
  EXPECT_EQ(righe[3], " " + testi(130) + " Prato_Vaiano");
  EXPECT_EQ(righe[4], " " + testi(132) + " 8 : 8 : 10");
  // The two score codes: the distance under cab signalling with the total, and the names.
  const std::string codici = std::to_string(scrivi_codice_punteggio(120)) + std::to_string(scrivi_codice_punteggio(calcola_controllo_nomi()));
  EXPECT_NE(testo->find(codici), std::string::npos) << *testo;
}

}  // namespace
}  // namespace vardomix::prova_gara_scenari
