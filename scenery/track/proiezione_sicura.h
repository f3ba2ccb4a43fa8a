#pragma once
// Whether the last projection left a point the lineside drawers can place an element by: ahead
// of the eye, with finite coordinates of a sane size. A point beside or behind the eye
// projects to huge or meaningless pixels; the element standing there is skipped rather than
// drawn from saturated coordinates.
#include <cmath>

#include "view/stato_view.h"

namespace vardomix {

inline bool proiezione_utilizzabile() {
  constexpr double limite = 1e6;
  for (double v : {proiezione_x, proiezione_y, proiezione_larghezza, proiezione_altezza})
    if (!std::isfinite(v) || std::abs(v) > limite) return false;
  return coordinata_profondita > 0;
}

}  // namespace vardomix
