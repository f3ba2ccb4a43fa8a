#include "vehicles/taf/stazionamento_taf.h"

namespace vardomix {

// Minimal body until the TAF is built.
void taf_verifica_stazionamento() {}

// Minimal body until the TAF is built.
void taf_verifica_cambio_banco() {}

}  // namespace vardomix
