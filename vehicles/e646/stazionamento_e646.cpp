#include "vehicles/e646/stazionamento_e646.h"

namespace vardomix {

// Minimal body until the E.646 is built.
void e646_verifica_stazionamento() {}

// Minimal body until the E.646 is built.
void e646_verifica_cambio_banco() {}

}  // namespace vardomix
