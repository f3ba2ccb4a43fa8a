#include "vehicles/ale642/corsa_ale642.h"

#include "frame/finestra_principale.h"
#include "frame/pausa.h"
#include "frame/tasti.h"

namespace vardomix {

// Minimal body until the ALe 642 module is built: the key bindings are read, the start screen stays
// up and the program yields until the run is left.
void ale642_corsa() {
  carica_tasti();
  carica_immagine_iniziale();
  attendi_fine_corsa();
}

// Minimal body until the ALe 642 module is built.
void ale642_disegna_una_volta() {}

}  // namespace vardomix
