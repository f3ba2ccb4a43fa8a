#pragma once
// The E.646's air brake and its train (the E.645 runs the same code): the automatic brake
// valve and equalising reservoir, the brake pipe and its companion volume with the running,
// emergency and cab-signal rates, the train's distributors and force, the locomotive's
// straight-air brake and cylinder gauge, the hand brake, standstill holding and wheel lock,
// the brake checks and the control reservoir.
namespace vardomix {

// One step (every frame from the motion step; repeated by the air pre-charge at start-up).
void e646_freno_pneumatico();

}  // namespace vardomix
