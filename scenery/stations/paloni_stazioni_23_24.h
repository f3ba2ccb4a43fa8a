#pragma once
// Poles, portals, wires, signals and boards of the two through-station layouts that keep the
// open line's poles beside a station track or two: layout 24 (station tracks to the left of
// the line, in the open or inside a tunnel) and layout 23 (one station track 9 m to the left).
#include <cstdint>

namespace vardomix {

// Layout 24 (codes 11, 12, 21…28, 61, 62): two poles per section, four station wires, the end
// portal with its departure signals and the dwarf signals. A station whose signal-data
// section lies in a tunnel is drawn wholly by the tunnel form.
void disegna_stazione24_paloni_oggetti();
// The tunnel form: heads hung from the vault and tunnel-lit, no portal or supports, and the
// underground platform, name boards and building drawn after the wires next to the train.
void disegna_stazione24_paloni_oggetti_galleria();
// Layout 23 (codes 75, 76): the line's poles on both sides, the left one with a second
// cantilever over the station track inside the station, three wires, the exit portal with
// departure signals 1 to 3 and the dwarf signals at the end. Never drawn as a terminus.
void disegna_stazione23_paloni_oggetti();

// The near-wire anchor kept unless the projected point lies within ±lim_x by ±lim_y pixels,
// so that a point beside or behind the eye cannot throw the wire across the screen.
bool punto_filo_accettabile(int32_t x, int32_t y, int32_t lim_x, int32_t lim_y);

}  // namespace vardomix
