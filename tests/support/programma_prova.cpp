/*
 * Puts the program's global state at known starting points for a test and detaches it afterwards.
 * The fatal-error hook, and the answer hook of prepara_finestre, capture this, so sgancia or
 * rilascia_finestre has to run before the fixture is destroyed.
 */
#include "tests/support/programma_prova.h"

#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"
#include "scenario/configurazione_treno.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"

namespace vardomix {

void ProvaProgramma::collega_ganci() {
  percorso_programma = cartella_base();
  gancio_errore_fatale = [this](const std::string& t) { errori.push_back(t); };
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
}

void ProvaProgramma::prepara_finestre() {
  collega_form1();
  percorso_programma = cartella_base();
  // A failed assertion returns from this method only: the hooks below stay uninstalled and the
  // caller goes on unless it checks for the failure.
  ASSERT_GT(carica_testi(), 0);
  gancio_errore_fatale = [this](const std::string& t) { errori.push_back(t); };
  azzera_finestre_richieste();
  imposta_risposta_finestre([this](const std::string&, int stile, const std::string&) {
    // The low three bits hold the button set, so icon flags don't hide a Yes/No box: 36 & 7 is 4,
    // vbYesNo.
    return (stile & 7) == vbYesNo ? risposta_si_no : risposta_predefinita(stile);
  });
}

void ProvaProgramma::carica_scenario_predefinito() {
  nome_percorso = "Prato_Vaiano";
  nome_treno = "544";
  ASSERT_EQ(carica_scenario(), 0);
  esci_scenario = 0;
}

void ProvaProgramma::prepara_convoglio_444r() {
  scenario = tipo_scenario{};
  scenario.mezzi = "444R";
  scenario.tipo_porte = 3;
  configurazione_treno_inizializza();
  int32_t ripristino = 1;
  configurazione_treno_aggiorna(ripristino);
}

void ProvaProgramma::sgancia() {
  EXPECT_TRUE(errori.empty()) << (errori.empty() ? "" : errori.front());
  gancio_errore_fatale = nullptr;
  imposta_risposta_finestre(nullptr);
}

void ProvaProgramma::rilascia_finestre() {
  sgancia();
  testi.svuota();
}

}  // namespace vardomix
