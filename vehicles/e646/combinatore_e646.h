#pragma once
// The E.646's master-controller notches, its combination drum (the CEM) with the motor cut-out
// and the grouping lamps, the maximum-current relay lamps, and the once-per-second checks of the
// scenario's current limit and forbidden groupings. The E.645 runs the same code.
#include <cstdint>

namespace vardomix {

// The notch 0…60 of the handle position leva_roncola: 64 raw steps, the transition steps
// (raw 33, 45, 55) keeping the notch below them.
int32_t e646_tacca_roncola();

// The drum position of a grouping (0…3) with a motor group cut out (0 none, 1…4).
int32_t e646_posizione_cem(int32_t aggruppamento, int32_t esclusi);
// The motor group cut out at a drum position.
int32_t e646_esclusione_cem(int32_t posizione);

// True when the running vehicle's code occurs in the scenario's vehicle list (case ignored).
bool e646_elencato();

// Every frame after the handles: the drum follows the grouping, the valve steps, the drum's
// return, the grouping lamps.
void e646_combinatore();
// The relay lamps of a maximum-current trip (called by the traction circuit).
void e646_correnti_motori();
// Every frame near the end of the drawing block: once per simulated second the current limit
// and the forbidden groupings of the scenario.
void e646_controlli_al_secondo();

}  // namespace vardomix
