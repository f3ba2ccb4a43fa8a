#pragma once
// The TAF train's motion, the slip time of its motor units and the stop evaluation (shared
// with the ALe 642).
#include <cstdint>

namespace vardomix {

// One motion step: the signed effort, adhesion, the mean gradient under the train, the
// pneumatic brake, running resistance and coupler drag, the new speed and position; a stop
// starts the station-stop timer and is evaluated.
void taf_moto();

// 1 when the motor unit slips in this frame: its effort less its bogie's brake force above the
// adhesion limit, or 30 s of weighted pulling between 0.9 and 1 × the limit; else 0.
int32_t taf_accumulo_slittamento_1();
int32_t taf_accumulo_slittamento_2();

// The harshness of the stop just made: a deceleration above 0.4 m/s² costs (a − 0.4) × 100
// points, a straight-air stop in passenger service more; nothing once uncoupled.
void taf_valuta_fermata();

}  // namespace vardomix
