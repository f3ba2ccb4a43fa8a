#include "vehicles/ale642/suoni_ale642.h"

namespace vardomix {

// Minimal body until the ALe 642 module is built.
void ale642_passo_suoni() {}

// Minimal body until the ALe 642 module is built.
void ale642_ripristina_suoni() {}

}  // namespace vardomix
