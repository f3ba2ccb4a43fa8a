#pragma once
// The E.444R's battery and control circuits: charge while the desk is powered, discharge
// into the auxiliary loads otherwise, the control circuits with their voltage threshold, the
// battery ammeter and the headlight intensity.
namespace vardomix {

// One frame step.
void e444r_batteria_servizi();

}  // namespace vardomix
