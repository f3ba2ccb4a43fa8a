#pragma once
// Air noises of the TAF's automatic brake (application and release hiss, emergency exhaust)
// and the cab-signal alarm and switch-in discharge sounds.
#include <cstdint>

namespace vardomix {

// Limits how fast a volume (1/100 dB) may rise or fall between ticks dt ms apart: at most 3
// per ms while it stays above −4500, never above 0.
void taf_avvicina_volume(double& volume, double& precedente, int32_t& dt);

// One tick of the brake-air and cab-signal sounds.
void taf_suoni_freno();

}  // namespace vardomix
