#include "vehicles/e645/corsa_e645.h"

#include "frame/finestra_principale.h"
#include "frame/pausa.h"
#include "frame/tasti.h"

namespace vardomix {

// Minimal body until the E.645 module is built: the key bindings are read, the start screen stays
// up and the program yields until the run is left.
void e645_corsa() {
  carica_tasti();
  carica_immagine_iniziale();
  attendi_fine_corsa();
}

// Minimal body until the E.645's panel is built.
void e645_mostra_altri_comandi() {}

}  // namespace vardomix
