#pragma once
#include <cstdint>
// Mountains and tunnels near the train.

namespace vardomix {

// indice_montagna_vicina: the first mountain (of at most 200) whose end lies beyond the train.
void montagna_vicina();

// Draws the distant mountains of the view (between the fog and the poles).
void disegna_montagne_lontane();

// The mountain over the tunnel entrance that faces the train at metre m.
void disegna_montagna(int32_t& m);

}  // namespace vardomix
