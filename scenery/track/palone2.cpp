#include "scenery/track/palone2.h"

namespace vardomix {

// Minimal body until the catenary is built.
void palone2() {}

}  // namespace vardomix
