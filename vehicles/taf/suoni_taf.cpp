#include "vehicles/taf/suoni_taf.h"

namespace vardomix {

// Minimal bodies until the TAF's sounds are built.
void taf_carica_suoni() {}
void taf_passo_suoni() {}
void taf_aggiorna_suoni() {}
void taf_flusso_motori() {}
void taf_ripristina_suoni() {}

}  // namespace vardomix
