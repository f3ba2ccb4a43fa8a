#pragma once
// The motion of the E.444R's train over one frame: tractive effort from the motor current,
// gradient, adhesion and brakes, running resistance and coupling forces, speed and position,
// the stop and the penalties for traction against the motion.
namespace vardomix {

// One frame step (after mt_treno and oggetti_vari).
void e444r_moto();

// The coupler slack of the train as a small extra displacement of the locomotive; called by
// e444r_moto only, when no coupling force acts.
void e444r_gioco_aggancio();

}  // namespace vardomix
