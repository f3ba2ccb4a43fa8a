#include "vehicles/taf/corsa_taf.h"

#include "frame/finestra_principale.h"
#include "frame/pausa.h"
#include "frame/tasti.h"

namespace vardomix {

// Minimal body until the TAF module is built: the key bindings are read, the start screen stays
// up and the program yields until the run is left.
void taf_corsa() {
  carica_tasti();
  carica_immagine_iniziale();
  attendi_fine_corsa();
}

// Minimal body until the TAF module is built.
void taf_disegna_una_volta() {}

// Minimal body until the TAF module is built.
void taf_carica_bitmap() {}

// Minimal body until the TAF module is built.
void taf_carica_cabina(const std::string& percorso) { (void)percorso; }

}  // namespace vardomix
