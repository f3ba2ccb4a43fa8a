// Vardomix: the application is created, then the main window's load handler runs the
// whole program (start-up, the outer loop over scenarios, shutdown).
#include "platform/eventi.h"

int main(int argc, char** argv) {
  vardomix::inizializza_applicazione(argc, argv);
  vardomix::chiudi_applicazione();
  return 0;
}
