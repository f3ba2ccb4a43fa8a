#pragma once
// The objects of the line, section by section: for each of the 15 slots of a 50 m section the
// dispatcher decides from the object code and the distance of the section ahead whether the
// object is drawn, evaluated or recorded, and which routine does it. The pole-and-object
// passes call it once for every section in view, farthest first, so that nearer objects
// cover farther ones; inside one section the slots go from 0 to 14.
#include <cstdint>

namespace vardomix {

// Handles the slots of section s (b = 50·s, d = b − posizione_treno):
//   1  signal: aspect evaluated always, drawn at b − 40 for 45 < d < 600
//   2…6, 60, 63  slow-down, speed and stop boards on the left and right by their windows
//   11 guard hut 58 < d < 150 · 14 indicator board d < 400 · 33 lower-pantograph board 10 < d < 150
//   47 background noise d < 150 · 55…59, 61, 62 level-crossing signals and boards by window
//   70 picture d < 100·(p5 mod 20) and d > 51 − Int(p1 / 500) · 75 coupling target 6 ≤ d < 600
//   76 vehicles to couple d < 600 · 80 fog bank d > 23
//   86 bridge: recorded always, railings or girders for 46 < d < 700 · 87 crossing recorded always
//   88 overpass d < 800 · 95 junction d < 1000 · 104 dwarf signal evaluated always, drawn d > 7
//   120 track count always · 130 pole type always
// Other codes are ignored. A section outside the object table holds nothing.
void disegna_oggetto(int32_t s);

// The track-count object (120) at the start of section s: n tracks from 50·s on, the other
// count before it, over a transition of l sections.
void binari_numero(int32_t s, int32_t n, int32_t l);

}  // namespace vardomix
