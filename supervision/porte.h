#pragma once
// Doors and boarding: whether the driver's door commands are in force, the opening checks
// against the door side and the place, the waiting and moving-with-open-doors penalties, the
// locking, and the dwell and boarding countdowns that free the departure.
//
// Door types (tipo_porte): 0 no door control; 1, 2 driver-operated, opening at any speed;
// 4, 5 driver-operated, opening only at standstill; 2 and 5 also lock by themselves after
// boarding, 1 and 4 when the dwell ends; 3 doors count as open at every stop.
// Door-side rules (lato_porte of a station), right button / left button / doors expected:
//   0 run ends (202) / accepted / yes      1 accepted / run ends (202) / yes
//   2 notice 204 / accepted / yes          3 accepted / notice 204 / yes
//   4 accepted / accepted / yes            5 run ends (202) / notice 208 / no
//   6 notice 208 / run ends (202) / no     7 run ends (206) / run ends (206) / no
//   8 notice 208 / notice 208 / no

namespace vardomix {

// The door and boarding step, every frame.
void mt_porte_salita();

}  // namespace vardomix
