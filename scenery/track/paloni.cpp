#include "scenery/track/paloni.h"

namespace vardomix {

// Minimal body until the track, catenary and lineside structures are built: the overhead line
// runs everywhere.
int32_t tipo_paloni(int32_t metro) {
  (void)metro;
  return 1;
}

// Minimal body until the junction poles are built: no junction hides a pole.
bool bivio_no_paloneb(int32_t) { return false; }

}  // namespace vardomix
