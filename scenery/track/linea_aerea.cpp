#include "scenery/track/linea_aerea.h"

namespace vardomix {

// Minimal body until the catenary is built: no wires.
void disegna_linea_aerea_tratto_neutro(int32_t& m, int32_t& n) {
  (void)m;
  (void)n;
}

}  // namespace vardomix
