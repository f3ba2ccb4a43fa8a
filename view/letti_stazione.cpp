#include "view/letti_stazione.h"

#include "view/letto_binario.h"

namespace vardomix {

// Minimal bodies until the station track beds are built: the open line's track bed.
void disegna_stazione24_m_t_r() { disegna_m_t_r(); }
void disegna_stazione23_m_t_r() { disegna_m_t_r(); }
void disegna_stazionebu2_m_t_r() { disegna_m_t_r(); }
void disegna_stazionebu1_m_t_r() { disegna_m_t_r(); }

}  // namespace vardomix
