#pragma once
// Shared state of the lineside signals and signs. Other subsystems append here.
#include <cstdint>

namespace vardomix {

inline int32_t palo_tavola = 0;  // post of the sign just drawn (0 = no post); read by the art. 53bis board
inline int32_t& tipo_lato_sx = palo_tavola;
inline double distanza_segnale = 0;  // m: distance of the sign being drawn (its post's outline colour)
inline double distanza_marmotta =
    0;  // m: distance of the dwarf signal being drawn (metro_disegno − posizione_treno − 40)

}  // namespace vardomix
