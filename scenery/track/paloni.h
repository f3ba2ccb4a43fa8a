#pragma once
// The catenary poles along the line as the vehicles' pantograph models see them.
#include <cstdint>

namespace vardomix {

// The catenary mast type at a whole metre of the line; 0 where there is no overhead line.
int32_t tipo_paloni(int32_t metro);
// True when the metre lies inside the span of any junction (no type-2 pole there).
bool bivio_no_paloneb(int32_t& metro);
// The station wire zones (zona_fili_stazione, zona_fili_stazione_interna) of the section drawn.
void binari_paloni_in_stazione_calcola();
// The poles of a single/double-track change at the metre; may move anchor point 3.
void binari_paloni(int32_t& metro);

}  // namespace vardomix
