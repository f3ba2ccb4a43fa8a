#include "scenery/track/pl_m_t_r.h"

namespace vardomix {

// Minimal body until track, catenary and lineside structures is built.
void disegna_pl_mtr() {}

}  // namespace vardomix
