#pragma once
// The E.444R's pantographs and line supply: which pantograph is raised, the contact with live
// catenary along the pantograph path (neutral sections, sections to pass lowered, ends of the
// overhead line) with their arcs, messages and penalties, supply interruptions and catenary
// defects, the line's voltage drop under load, and the once-per-second current checks.
#include <cstdint>

namespace vardomix {

// 0 resets the state at the start of a run; any other value runs the frame step.
void e444r_pantografi_linea(int32_t modo);

// Once per simulated second: the scenario's current limit and the ban on the parallel
// grouping; called every frame.
void e444r_controlli_al_secondo();

}  // namespace vardomix
