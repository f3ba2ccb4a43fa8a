#include "scenery/track/paloni.h"

#include "scenery/track/stato_track.h"

namespace vardomix {

// Minimal body until the track, catenary and lineside structures are built: the overhead line
// runs everywhere.
int32_t tipo_paloni(int32_t metro) {
  (void)metro;
  return 1;
}

// Minimal bodies until the catenary is built: no junction spans, no station wire zones, no
// track-change poles.
bool bivio_no_paloneb(int32_t& metro) {
  (void)metro;
  return false;
}
void binari_paloni_in_stazione_calcola() {
  zona_fili_stazione = 0;
  zona_fili_stazione_interna = 0;
}
void binari_paloni(int32_t& metro) { (void)metro; }

}  // namespace vardomix
