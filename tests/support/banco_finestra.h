#pragma once
// The surroundings of a test on a vehicle's installed desk: a copy of the program folder as
// the program folder, the main window set up as the program sets it, message boxes answered,
// fatal errors collected instead of ending the program, and every slot of the sprite cache
// created as the program's start-up creates them. A fixture holds one and calls apri() in its
// set-up and chiudi() in its tear-down.
#include <memory>
#include <string>
#include <vector>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/finestre_messaggio.h"
#include "tests/support/cartella_prova.h"

namespace vardomix::prova_banco_finestra {

class BancoInFinestra {
 public:
  void apri() {
    cartella = std::make_unique<CartellaProva>();
    imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
    collega_form1();
    sistema_finestre();
    percorso_programma = cartella->percorso();
    scostamento_vista = 0;
    fatali.clear();
    gancio_errore_fatale = [this](const std::string& t) { fatali.push_back(t); };
    for (int i = 1; i <= 169; ++i)
      if (!Form2.Picture13.esiste(i)) Form2.Picture13.Load(i);
  }
  void chiudi() {
    Form1.Picture_comandi.Visible(false);
    gancio_errore_fatale = nullptr;
    imposta_risposta_finestre(nullptr);
    tipo_mezzo.clear();
    cartella.reset();
  }

  std::unique_ptr<CartellaProva> cartella;
  std::vector<std::string> fatali;
};

}  // namespace vardomix::prova_banco_finestra
