#pragma once
// The E.444R's per-frame sound update: rolling noise, traction-motor blowers with their
// start and run-down splices, contactor and switch clicks, field weakening, anti-slip, slip
// note, sanding, pantographs, breaker, static converter, safety valve, speed recorder, hand
// brake and the desk switches.

namespace vardomix {

// Once per frame, after the sound tick and before the drawing block: a value that differs
// from its drawn copy plays its click once; a drawn copy of −1 (forced redraw) plays none.
void e444r_aggiorna_suoni();

}  // namespace vardomix
