#pragma once
// Ground bands: the ground below the horizon in four lateral zones (far left, near left up to
// the ballast, near right from the ballast, far right), each with its own colours along the
// line, so that a change of colour is seen approaching from up to 900 m away.
#include <cstdint>
#include <functional>

namespace vardomix {

// Paints the four zones onto the scene canvas. Called by the track beds after their row pass.
void disegna_suolo();

// Fills punti_linee_orizzontali with one horizontal line per screen row 192…382 between the
// given ends of rows 0…84 (rows 2, 3 or 4 pixels apart get the lines between by
// interpolation); returns the number of points written (382 with the start-up row table).
int32_t costruisci_linee_orizzontali(const std::function<int32_t(int32_t)>& sinistra,
                                     const std::function<int32_t(int32_t)>& destra);

}  // namespace vardomix
