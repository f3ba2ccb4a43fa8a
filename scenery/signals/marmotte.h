#pragma once
// Dwarf signals: the low housing at track level with its three lamps.
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

// The boxes (left, top, right, bottom) of the three lamps of a dwarf signal whose housing's
// left edge stands at (x, y), s pixels per metre.
struct tipo_lampade_marmotta {
  RECT basso_sinistra;
  RECT basso_destra;
  RECT alto_sinistra;
};
tipo_lampade_marmotta lampade_marmotta(double x, double y, double s);

// One dwarf signal whose housing's left edge stands at (x, y) on the ground, s pixels per
// metre, showing the aspect: 1 the two lower lamps (stop), 2 the two left lamps, 3 the left
// lamps flashing, 4 and above the lower-left lamp flashing, 0 and below the lower-left lamp.
// Nothing below 1.5 pixels per metre. distanza_marmotta gives the shading.
void disegna_marmotta(double x, double y, double s, int32_t aspetto);

}  // namespace vardomix
