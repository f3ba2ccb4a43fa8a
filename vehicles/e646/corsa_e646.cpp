#include "vehicles/e646/corsa_e646.h"

#include "frame/finestra_principale.h"
#include "frame/pausa.h"
#include "frame/tasti.h"

namespace vardomix {

// Minimal body until the E.646 module is built: the key bindings are read, the start screen stays
// up and the program yields until the run is left.
void e646_corsa() {
  carica_tasti();
  carica_immagine_iniziale();
  attendi_fine_corsa();
}

// Minimal body until the E.646 module is built.
void e646_disegna_una_volta() {}

}  // namespace vardomix
