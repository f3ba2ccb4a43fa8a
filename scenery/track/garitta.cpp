#include "scenery/track/garitta.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void disegna_garitta(int32_t) {}

}  // namespace vardomix
