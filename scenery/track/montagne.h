#pragma once
// Mountains and tunnels near the train.
#include <cstdint>

namespace vardomix {

// indice_montagna_vicina: the first mountain (of at most 200) whose end lies beyond the train.
void montagna_vicina();

// Draws the distant mountains of the view (between the fog and the poles).
void disegna_montagne_lontane();

// Places and paints the mountain over the entrance of the tunnel starting at metre s.
void disegna_montagna(int32_t s);

}  // namespace vardomix
