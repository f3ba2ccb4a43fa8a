#include "scenery/track/cippi.h"

namespace vardomix {

// Minimal body until the kilometre posts are built.
void disegna_cippo(int32_t, int32_t) {}

}  // namespace vardomix
