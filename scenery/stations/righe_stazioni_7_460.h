#pragma once
// Row routines of the station layouts 7, 760 and 460: one track-bed row inside the station
// (riga_corrente), with the two counters of rail-top and glint rows.
#include <cstdint>

namespace vardomix {

void stazione7(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazione760(int32_t& indice_riflessi, int32_t& indice_superficie);
void stazione460(int32_t& indice_riflessi, int32_t& indice_superficie);

}  // namespace vardomix
