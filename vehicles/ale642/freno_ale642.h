#pragma once
// The ALe 642 train's air brake, one step: equalising reservoir, brake pipe and the second
// pipe volume from the brake valve, the drop the distributors see, the train's brake force
// blended with the electric brake, the driver's vehicle's cylinders, the straight-air and hand
// brakes, the braked-bogie lamp, the checks and the control reservoir.
namespace vardomix {

void ale642_freno_pneumatico();

}  // namespace vardomix
