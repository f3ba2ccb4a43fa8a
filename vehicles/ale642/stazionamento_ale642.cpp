#include "vehicles/ale642/stazionamento_ale642.h"

namespace vardomix {

// Minimal body until the ALe 642 is built.
void ale642_verifica_stazionamento() {}

// Minimal body until the ALe 642 is built.
void ale642_verifica_cambio_banco() {}

}  // namespace vardomix
