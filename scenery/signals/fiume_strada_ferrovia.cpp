#include "scenery/signals/fiume_strada_ferrovia.h"

namespace vardomix {

// Minimal body until lineside signals and signs is built.
void disegna_fiume_strada_ferrovia_mtr() {}

}  // namespace vardomix
