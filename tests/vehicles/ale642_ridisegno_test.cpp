// The ALe 642's full redraw, on the installed desk and a straight line with one station: the
// scene it draws for the station's layout code, call for call as the scenery drawers give it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "scenery/stations/letti_stazioni_7_460.h"
#include "scenery/stations/paloni_stazioni_7_460.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/aggancio_immagini.h"
#include "scenery/track/montagne.h"
#include "scenery/track/stato_track.h"
#include "tests/scenery/ambiente_scenario.h"
#include "tests/support/cartella_prova.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/corsa_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/nebbia.h"
#include "view/sfondo.h"
#include "view/stato_view.h"

namespace vardomix::prova_ale642_ridisegno {
namespace {

class RidisegnoAle642 : public prova::Scenario {
 protected:
  void SetUp() override {
    prova::Scenario::SetUp();
    cartella = std::make_unique<CartellaProva>();
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    percorso_programma = cartella->percorso();
    altezza_scena = 287;
    scostamento_vista = 0;
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    ale642_carica_cabina(percorso_programma + "\\642\\cabina_ale642.txt");
    ale642_carica_bitmap();
    ASSERT_TRUE(fatali.empty()) << fatali[0];
    tela_scena = &Form1.Picture2;
    // Station 1 from 1000 to 1600 m, the train 200 m before it: the view runs through the
    // whole station, end sections included.
    stazione(1000, 1600, 1300);
    prova::camera_a(850);
    // Catenary poles every 50 m and the station's wires, as the frame leaves them there.
    tabella_paloni = {};
    tabella_paloni.posizioni[0] = 50;
    tabella_paloni.tipi[0] = 1;
    tipo_palone = 1;
    fase_transizione_binari = 2;
    zona_fili_stazione = 1;
  }
  void TearDown() override {
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
    tabella_paloni = {};
    prova::Scenario::TearDown();
    cartella.reset();
  }
  // The calls made on the scene canvas while `disegno` runs, one line each.
  std::vector<std::string> sulla_scena(const std::function<void()>& disegno) {
    chiamate.clear();
    disegno();
    std::vector<std::string> righe;
    for (const chiamata_gdi& c : chiamate) {
      if (c.hdc != &Form1.Picture2) continue;
      std::ostringstream r;
      r << c.funzione << " " << c.penna << " " << c.pennello << " " << c.sinistra << "," << c.sopra << ","
        << c.destra << "," << c.sotto << " " << c.punti << " " << c.testo;
      righe.push_back(r.str());
    }
    return righe;
  }
  std::vector<std::string> scena_di(void (*letto)(), void (*paloni)()) {
    return sulla_scena([=] {
      disegna_sfondo();
      stato_disegno_galleria = 0;
      if (letto != nullptr) {
        letto();
        disegna_nebbia();
        disegna_montagne_lontane();
        paloni();
      }
      disegna_aggancio_estensione_disegno();
    });
  }
  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

TEST_F(RidisegnoAle642, LaStazioneDelCodice41) {
  scenario.stazioni[1].tipo = 41;
  const auto atteso = scena_di(disegna_stazione7_m_t_r, disegna_stazione760_paloni_oggetti);
  // The layout-7 poles differ at the station's end sections: the pair is told apart.
  EXPECT_NE(atteso, scena_di(disegna_stazione7_m_t_r, disegna_stazione7_paloni_oggetti));
  EXPECT_FALSE(atteso.empty());
  EXPECT_EQ(sulla_scena(ale642_disegna_una_volta), atteso);
}

TEST_F(RidisegnoAle642, UnCodiceSenzaFamigliaLasciaSfondoEAggancio) {
  scenario.stazioni[1].tipo = 9;
  const auto atteso = scena_di(nullptr, nullptr);
  EXPECT_EQ(sulla_scena(ale642_disegna_una_volta), atteso);
  // And the scene is as high as the view with its offset, its top at minus the offset.
  EXPECT_EQ(Form1.Picture2.Height(), altezza_scena + scostamento_vista);
  EXPECT_EQ(Form1.Picture2.Top(), -scostamento_vista);
}

}  // namespace
}  // namespace vardomix::prova_ale642_ridisegno
