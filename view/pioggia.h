#pragma once
// Weather and the pantograph arc over the drawn scene: rain as short streaks pointing away from
// a vanishing point ahead (vertical at rest, spreading with speed, following the curve), the
// rain noise by the rain's intensity, silent under tunnels and overpasses with a 2 m fade at
// their ends, and the flash of a pantograph arc over the whole view with its penalties.
namespace vardomix {

// Draws the rain streaks (recomputed at most every 100 ms, inside finestra_pioggia).
void disegna_pioggia();
// Updates the rain noise on buffer_pioggia; called from the vehicles' sound tick.
void suono_pioggia();
// Flashes the view while intensita_arco is above 0.01, books the penalties when an arc begins
// and lets the intensity decay by 10 per second.
void disegna_arco();

}  // namespace vardomix
