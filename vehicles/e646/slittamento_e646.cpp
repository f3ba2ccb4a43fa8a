#include "vehicles/e646/slittamento_e646.h"

namespace vardomix {

// Minimal bodies until the E.646's wheel slip and resistor heat are built: no axle slips and
// the resistors stay at their start temperature.
void e646_slittamento_variante_1() {}
void e646_slittamento_variante_2() {}
void e646_slittamento_variante_3() {}
void e646_slittamento_variante_4() {}
void e646_slittamento_variante_5() {}
void e646_slittamento_variante_6() {}
void e646_slittamento_variante_7() {}
void e646_temperature_reostato() {}

}  // namespace vardomix
