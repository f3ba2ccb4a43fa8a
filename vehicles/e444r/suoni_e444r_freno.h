#pragma once
// Air sounds of the automatic brake (application and release hiss, rapid venting), the
// cab-signal alarm and the brake-pipe discharge heard when the cab signalling is switched in.
#include <cstdint>

namespace vardomix {

// One step at every sound tick, from the brake pipe, the equalising reservoir and the valve.
void e444r_suoni_freno();

// Slew limiter of the air sounds' volume: toward levels above −4500 a change is limited to
// 3 hundredths of a dB per ms of intervallo; the result is never above 0. Nothing happens
// when intervallo is 0.
void e444r_avvicina_volume(double& volume, double precedente, int32_t intervallo);

}  // namespace vardomix
