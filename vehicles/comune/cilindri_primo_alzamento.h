#pragma once
// The air of the small cylinders that the first-raising reservoir feeds on a locomotive: the
// two pantographs' and the high-speed breaker's. Each fills from that reservoir while its
// command holds, vents otherwise, and always leaks a little.

namespace vardomix {

// bar above the atmosphere of `aria` (bar·volume of air, absolute) held in `volume`; 0 for a
// volume that holds nothing or is not there.
double pressione_in_volume(double aria, double volume);

// One time step of the three cylinders, drawing on the first-raising reservoir; the
// pantographs' fill while the control circuits are fed and their switch is on, the breaker's
// while it is commanded closed and still open.
void cilindri_primo_alzamento();

}  // namespace vardomix
