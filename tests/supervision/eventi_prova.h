#pragma once
// Shared set-up of the scenario-event tests: a temporary program folder, the test line loaded
// as scenario "Linea_prova" / "1", the events' own state cleared, fatal errors and message
// boxes caught (boxes answer with their default button unless a test says otherwise).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "platform/timer.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/stato_sound.h"
#include "supervision/eventi_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/linea_prova.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix::prova {

class ProvaEventi : public ::testing::Test {
 protected:
  void SetUp() override {
    orologio_prova_passo_lettura(0);  // the clock moves only with the frames
    cartella_ = std::make_unique<CartellaProva>();
    percorso_programma = cartella_base();
    carica_linea_prova();
    nome_percorso = scenario.titolo_linea;
    nome_treno = scenario.titolo_treno;
    azzera_eventi();
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    risposta = [](int stile) { return risposta_predefinita(stile); };
    imposta_risposta_finestre([this](const std::string&, int stile, const std::string&) { return risposta(stile); });
    azzera_finestre_richieste();
  }
  void TearDown() override {
    for (ControlloTimer* t : timer_eventi()) t->Enabled(false);
    imposta_risposta_finestre(nullptr);
    gancio_errore_fatale = nullptr;
    richiesta_pausa = pausa_attiva = 0;
    esci_scenario = 0;
    tipo_mezzo.clear();
    cartella_.reset();
    orologio_prova_passo_lettura(1);
  }

  static std::vector<ControlloTimer*> timer_eventi() {
    std::vector<ControlloTimer*> v = {&Form2.Timer_taglio_scarica1, &Form2.Timer_taglio_scarica2,
                                      &Form2.Timer_taglio_sgancio_maglia, &Form2.Timer_aggancio_errore,
                                      &Form2.timer_aggancio_meccanico, &Form2.timer_aggancio_pneumatico,
                                      &Form2.timer_aggancio_fine, &Form2.Timer_mt_fermata_treno,
                                      &Form2.Timer_movimento_treno};
    for (auto& t : Form2.Timer_suono_scenario_start) v.push_back(&t);
    for (auto& t : Form2.Timer_suono_scenario_stop) v.push_back(&t);
    return v;
  }

  // The events' state as a vehicle start-up and a scenario load leave it.
  static void azzera_eventi() {
    intensita_nebbia = intensita_nebbia_obiettivo = 0;
    intensita_precipitazione = intensita_precipitazione_obiettivo = 0;
    fattore_meteo = fattore_meteo_obiettivo = 1;
    colore_nebbia_rgb = {};
    eventi_suono_scenario.fill({});
    file_suoni_scenario.fill({});
    ultima_sezione_suoni = 0;
    messaggio_fine_corsa = 0;
    immagini_attive.fill(0);
    documenti_treno.fill({});
    indice_documento_treno = 0;
    scenario.condizioni_iniziali.parametri.fill(0);
    punto_taglio = ora_taglio = ora_ripartenza_abusiva = 0;
    Form1.RichTextBox2.Visible(false);
    Form1.Command17(2).Visible(false);
    Form1.RichTextBox2.Text("");
    Form1.Picture2.Visible(true);
  }

  // Writes a file of the scenario folder (its name after "Linea_prova_1_").
  void file_scenario(const std::string& nome, const std::string& byte) const {
    ASSERT_TRUE(cartella_->scrivi("scenari/Linea_prova_1_" + nome, byte));
  }
  std::string nativo(const std::string& relativo) const { return cartella_->nativo(relativo); }

  bool finestra_aperta() const { return Form1.RichTextBox2.Visible() && Form1.Command17(2).Visible(); }

  std::vector<std::string> fatali;
  std::function<int(int stile)> risposta;  // the button every message box answers with
  std::unique_ptr<CartellaProva> cartella_;
};

}  // namespace vardomix::prova
