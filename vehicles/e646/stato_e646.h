#pragma once
// Shared state of the E.646 locomotive (its code also runs the E.645) that other subsystems
// set or read by name (the saved run state among them). Others append here.
#include <cstdint>

namespace vardomix {

inline double leva_roncola = 0;                 // master-controller handle 0…1 of its full travel
inline int32_t tacca_roncola = 0;               // notch 0…60 at which the handle stands or was last snapped
inline double posizione_invertitore_646 = 0;    // reverser handle position
inline int32_t aggruppamento_motori = 0;        // motor grouping in force
inline int32_t aggruppamento_motori_richiesto = 0;  // motor grouping asked for
inline int32_t aggruppamento_motori_tacca = 0;  // notch at which the grouping was asked for

}  // namespace vardomix
