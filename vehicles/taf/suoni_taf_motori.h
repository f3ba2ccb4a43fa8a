#pragma once
// The TAF's traction-motor sound, synthesised: two motor voices over a 14-point pitch table
// of the speed, a hum tone while the reverser is set, written about 0.3 s ahead of the play
// cursor into the looping motor buffer.
#include <cstdint>

namespace vardomix {

// Weights and pitches (Hz) of the two motor voices at the current speed, and the segment
// index (0…12) reached.
void taf_interpola_tabella_velocita(double& peso_1, double& frequenza_1, double& peso_2, double& frequenza_2,
                                    int32_t& indice);

}  // namespace vardomix
