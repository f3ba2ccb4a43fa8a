#pragma once
// The ALe 642's traction circuit and electric brake, once per frame: whether traction is
// allowed, the set current from the master controller limited by the starting-current
// selector, the speed and the line voltage, the tractive effort per motor coach, or the
// electric brake when the brake valve applies; the totals, the ammeters and the sound stage.
#include <cstdint>

namespace vardomix {

void ale642_trazione();

// The set current of the master controller before the slip limit and the brake request, A:
// the standing-start current blended into the running current below 4 km/h.
double ale642_corrente_impostata(double leva, int32_t selettore, double velocita_kmh, int32_t contattori_chiusi);

}  // namespace vardomix
