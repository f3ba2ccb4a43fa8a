#pragma once
// The E.646's train motion: tractive effort from the motor current, the forces on the train,
// speed and position once per frame, the stop, and the coupler slack of the locomotive.
namespace vardomix {

// One frame with the gear factor of the running locomotive (the E.645 has its own).
void e646_moto_con(double fattore_trasmissione);
// The motion step of the running locomotive: the E.645's gear factor when tipo_mezzo is
// "645", else the E.646's.
void e646_moto();
// The small extra movement of the locomotive that follows the pull on the couplers.
void e646_gioco_aggancio();

}  // namespace vardomix
