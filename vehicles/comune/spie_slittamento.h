#pragma once
// The anti-slip lamps of every desk painted again as last drawn. Each desk draws its slip lamps
// only when their state moves away from the drawn copy, and a saved run carries those copies:
// restored onto a desk loaded afresh, a lamp lit at the save would stay dark until it next
// changed. The full redraw paints them from their copies, so the desk shows what was drawn.
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <span>

namespace vardomix {

// One lamp: its drawn copy (1 lit, 0 dark, -1 not drawn yet), its place on the main window
// and the sprite slots of its lit and dark looks.
struct spia_ridisegnata {
  const int32_t* copia;
  int32_t x, y;
  int accesa, spenta;
};

// Paints each lamp as its copy says, touching no state. A copy at -1 is left to the next frame,
// which draws it; a lamp the desk's layout does not place (at 0, 0) is not painted.
void ridisegna_spie_come_disegnate(std::initializer_list<spia_ridisegnata> spie);

// The same for a row of lamps, elements primo to ultimo: lamp i has the copy copie[i], sits at
// (x[i], y[i]) and shows slot accesa + i lit, spenta + i dark.
void ridisegna_fila_come_disegnata(std::span<const int32_t> copie, std::span<const int32_t> x,
                                   std::span<const int32_t> y, size_t primo, size_t ultimo, int accesa, int spenta);

}  // namespace vardomix
