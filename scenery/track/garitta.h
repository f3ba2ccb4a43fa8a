#pragma once
// The guard huts beside the line, and the posts of the lineside signals.
#include <cstdint>

namespace vardomix {

// Draws the guard hut (object 11) of the section.
void disegna_garitta(int32_t sezione);
// The post of a signal head: left edge x, top y, width and height in pixels, in the canvas
// colours the caller set; tipo 1 is the black-and-white banded post. In a tunnel (galleria
// ≠ 0) the post itself is not drawn.
void disegna_palo_segnale(double x, double y, double larghezza, double altezza, int32_t galleria, int32_t tipo);
// Fills the top rows (at most 28) of the first n board quadrilaterals of punti_poligono
// (top-left, top-right, bottom-right, bottom-left) with one-pixel lines in the current pen.
void disegna_tavola_strisce(int32_t n);

}  // namespace vardomix
