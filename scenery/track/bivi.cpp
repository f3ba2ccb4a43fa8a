#include "scenery/track/bivi.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void disegna_bivio(int32_t, int32_t) {}

// Minimal body until the junction catenary is built.
void disegna_bivio_paloni() {}

}  // namespace vardomix
