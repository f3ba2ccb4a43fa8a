#pragma once
// The catenary poles along the line as the vehicles' pantograph models see them.
#include <cstdint>

namespace vardomix {

// The catenary mast type at a whole metre of the line; 0 where there is no overhead line.
int32_t tipo_paloni(int32_t metro);
// True when the metre lies inside the span of a junction in view, where no pole stands.
bool bivio_no_paloneb(int32_t metro);

}  // namespace vardomix
