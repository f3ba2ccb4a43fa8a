#pragma once
// The TAF's power-on: batteries on and off by the two push buttons, the timed on-board
// sequence, the main breaker, the desk power states and the monitor times.
namespace vardomix {

// One step per frame, before the traction step.
void taf_accensione_interruttore();

}  // namespace vardomix
