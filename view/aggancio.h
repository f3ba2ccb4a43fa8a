#pragma once
// Coupling to vehicles standing on the line: the vehicle to couple to (object 75: its end
// face a picture "\bmp\aggancio" N ".bmp", its sides walls) and the vehicles behind it
// (objects 76: walls only, 25 m each); and the coupling itself: the train is held at the
// coupling point, the coupling sounds play, hard contact costs penalties, the coupling timers
// of Form2 run, and the coupled vehicles join the train with their brake pipe.
#include <cstdint>

namespace vardomix {

// The walls of the p1 vehicles of an object 76, farthest first.
void disegna_aggancio_pareti(int32_t s, int32_t slot);
// One frame of the coupling, then the vehicle of the object 75 with its end face.
void disegna_aggancio(int32_t s, int32_t slot);
// One frame of the coupling at the point 50·s (automatic coupler when Int(p5 / 10) ≠ 0,
// screw coupling with buffers otherwise).
void disegna_aggancio_sequenza(int32_t s, int32_t slot);
// Adds the coupled vehicles: one for the object 75 and p1 for each object 76 in the sections
// that follow the train's; lengthens the brake pipe to match.
void aggancio_aggiungi_rotabili();

}  // namespace vardomix
