#include "scenery/track/bivi_m_t_r.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void disegna_bivio_m_t_r_massicciata() {}
// Minimal body until track, catenary and lineside structures is built.
void disegna_bivio_m_t_r_traversine() {}
// Minimal body until track, catenary and lineside structures is built.
void disegna_bivio_m_t_r_rotaie() {}

}  // namespace vardomix
