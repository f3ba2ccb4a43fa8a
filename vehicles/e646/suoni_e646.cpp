#include "vehicles/e646/suoni_e646.h"

namespace vardomix {

// Minimal body until the E.646 module is built.
void e646_passo_suoni() {}

// Minimal body until the E.646 module is built.
void e646_ripristina_suoni() {}

}  // namespace vardomix
