#pragma once
// The air brake of the E.444R and its train: equalising reservoir, the brake pipe as two
// volumes (locomotive end and train side) with running, emergency and cab-signal rates, the
// hauled train's distributors, the locomotive's cylinders from the automatic and the
// straight-air brake, the hand brake, wheel slide at standstill and in motion, the periodic
// brake checks.
namespace vardomix {

// One frame step (called by e444r_moto, and repeated by the air pre-charge at start-up).
void e444r_freno_pneumatico();

// The knee curve: x × slope below the knee, then a straight line to `top` at x = 1.
double e444r_curva_ginocchio(double x, double top, double pendenza, double ginocchio, double x_ginocchio);

}  // namespace vardomix
