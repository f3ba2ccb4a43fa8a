#include "scenery/track/montagne.h"

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "scenery/track/stato_track.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void montagna_vicina() {
  indice_montagna_vicina = 0;
  for (int32_t i = 1; i <= numero_montagne && i < 200; ++i) {
    if (fini_montagne[static_cast<size_t>(i)] > posizione_treno) {
      indice_montagna_vicina = i;
      return;
    }
  }
}

// Minimal body until track, catenary and lineside structures is built.
void disegna_montagne_lontane() {}

// Minimal body until the mountains over tunnels are built.
void disegna_montagna(int32_t) {}

}  // namespace vardomix
