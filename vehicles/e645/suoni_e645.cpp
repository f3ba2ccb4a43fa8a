#include "vehicles/e645/suoni_e645.h"

#include "vehicles/e646/suoni_e646.h"

namespace vardomix {

// Minimal body until the E.645's own stream is built: the E.646's whine.
void e645_flusso_motori() { e646_flusso_motori(); }

}  // namespace vardomix
