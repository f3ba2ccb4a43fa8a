#pragma once
// Three small lineside drawers: the guard hut beside the line (object 11), the post of a light
// signal, plain or with black and white bands, and the stripes of a lineside board.
#include <cstdint>

namespace vardomix {

// The guard hut of section i, drawn while the section end lies 58 to 150 m ahead.
void disegna_garitta(int32_t sezione);

// The post of a light signal in its pixel rectangle (top-left x, y, width, height). In a tunnel
// (galleria ≠ 0) the plain post is not drawn; with strisce = 1 the black part with its nine
// white bands is drawn over it, in the distance colours of distanza_segnale.
void disegna_palo_segnale(double x, double y, double larghezza, double altezza, int32_t galleria, int32_t strisce);

// Fills the top rows (at most 28) of the first n board quadrilaterals of punti_poligono
// (top-left, top-right, bottom-right, bottom-left) with one-pixel lines in the current pen.
void disegna_tavola_strisce(int32_t n);

}  // namespace vardomix
