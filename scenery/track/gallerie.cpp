#include "scenery/track/gallerie.h"

namespace vardomix {

// Minimal body until the tunnels are built.
void galleria_prospettiva() {}

}  // namespace vardomix
