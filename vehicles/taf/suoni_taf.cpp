#include "vehicles/taf/suoni_taf.h"

namespace vardomix {

// Minimal body until the TAF module is built.
void taf_passo_suoni() {}

// Minimal body until the TAF module is built.
void taf_ripristina_suoni() {}

}  // namespace vardomix
