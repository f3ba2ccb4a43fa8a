#pragma once
// Fixture base of the tests that run parts of the program on a copy of the built program
// folder: the copy, the hooks that collect fatal errors and answer message boxes, and the
// usual starting points (the default scenario loaded, the consist dialog's lists filled).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/finestre_messaggio.h"
#include "tests/support/cartella_prova.h"

namespace vardomix {

class ProvaProgramma : public ::testing::Test {
 protected:
  // The copy as the program folder; fatal errors go into errori; every message box is
  // answered with its default button.
  void collega_ganci();
  // The program's windows: Form1 bound, the program folder as in collega_ganci, the text
  // table loaded (fatal failure when it is missing), the list of requested message boxes
  // cleared; Yes/No boxes answered with risposta_si_no, the others with their default.
  void prepara_finestre();
  // Loads the default scenario, Prato_Vaiano with train 544 (fatal failure when it does not
  // load), and clears the exit request the load leaves.
  void carica_scenario_predefinito();
  // An empty scenario for the E.444R (door type 3) with the consist dialog's lists filled from
  // the catalogue and the traction unit's configuration restored.
  void prepara_convoglio_444r();
  // No fatal error was collected; the hooks are released.
  void sgancia();
  // sgancia, and the text table emptied (after prepara_finestre).
  void rilascia_finestre();

  CartellaProva cartella;
  std::vector<std::string> errori;
  int risposta_si_no = vbNo;
};

}  // namespace vardomix
