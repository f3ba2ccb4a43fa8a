// Vardomix: the application is created, then the main window's load handler runs the whole
// program (start-up, the outer loop over scenarios, shutdown); then the application closes.
#include <cstdio>
#include <cstdlib>

#include "frame/avvio.h"
#include "frame/messaggi.h"
#include "platform/eventi.h"
#include "platform/percorsi.h"

int main(int argc, char** argv) {
  using namespace vardomix;
  inizializza_applicazione(argc, argv);
  imposta_cartella_base(cartella_programma());

  // After a fatal error (or the answer No to a run-ending question) the shutdown has stopped
  // the sounds and closed the files; the process ends there, from wherever the call came.
  termina_processo = [](int codice) {
    std::fflush(nullptr);
    std::_Exit(codice);
  };

  Form_Load();
  chiudi_applicazione();
  return 0;
}
