#pragma once
// The pointer shape over the ALe 642 desk: vbUpArrow over its controls, vbArrow elsewhere.
#include <cstdint>

namespace vardomix {

// For a point of the main window, and for a point of the further-controls panel (pixels).
int ale642_forma_puntatore_finestra(int32_t x, int32_t y);
int ale642_forma_puntatore_pannello(int32_t x, int32_t y);

}  // namespace vardomix
