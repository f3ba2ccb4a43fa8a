#pragma once
// Air sounds of the automatic brake (application and release hiss, rapid venting), the
// cab-signal alarm and the brake-pipe discharge heard when the cab signalling is switched in.

namespace vardomix {

// One step at every sound tick, from the brake pipe, the equalising reservoir and the valve.
void e444r_suoni_freno();

}  // namespace vardomix
