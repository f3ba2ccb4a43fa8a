#pragma once
// The E.646's adhesion limit and wheel slip (the E.645 runs the same code): the limit from the
// track, the sanders, a braking bonus and the motor cut-out; the slip routine of the grouping;
// the slip speed the speedometer shows; the run's end after too long a slip; the effort cap.
// Three helpers choose the axle that starts to slip. The stop evaluation of each stop.
#include <array>
#include <cstdint>

namespace vardomix {

void e646_aderenza();

// Marks at most one axle (1…6) among those allowed: five weighted draws, then the first free.
void e646_scegli_asse_slittante_a(std::array<int32_t, 7>& ammessi);
// Five weighted draws of an axle whose neighbours do not slip; 1 when one was marked, else 0.
int32_t e646_scegli_asse_slittante_b();
// With a motor group cut out: an axle of the groups still in service; 1 when one more slips.
int32_t e646_scegli_asse_slittante_c();

// At each stop: harsh stops and braking work in passenger service.
void e646_valuta_fermata();

}  // namespace vardomix
