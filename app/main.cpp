// Vardomix: the application is created, then the main window's load handler runs the whole
// program (start-up, the outer loop over scenarios, shutdown); then the application closes.
#include <cstdio>
#include <cstdlib>

#include <string>

#include "desk_link/stato_desk_link.h"
#include "frame/avvio.h"
#include "frame/messaggi.h"
#include "platform/eventi.h"
#include "platform/percorsi.h"

int main(int argc, char** argv) {
  using namespace vardomix;
  inizializza_applicazione(argc, argv);
  // --banco: the physical driver's desk on the serial port chosen in its menu; --banco
  // <device> (e.g. /dev/ttyUSB0) on that device whatever the menu holds.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) != "--banco") continue;
    banco_da_riga_di_comando = true;
    if (i + 1 < argc && argv[i + 1][0] != '-') dispositivo_banco = argv[++i];
  }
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
