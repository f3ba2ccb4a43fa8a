#pragma once
// What every painter of the E.444R desk does the same way: telling whether an element is on
// this desk, copying a sprite slot of the cache onto the main window or the panel, placing a
// point around a pivot, and filling a polygon in one colour.
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

class PictureBox;

// A layout position of (0, 0) means that the element is not on this desk.
inline bool e444r_sul_banco(const POINTAPI& p) { return p.x != 0 || p.y != 0; }
inline bool e444r_sul_banco(int32_t x, int32_t y) { return x != 0 || y != 0; }

// The main window's image, on which the desk is drawn.
Superficie& e444r_banco();
// Sprite slot n of the cache, or null when the slot does not exist.
PictureBox* e444r_sprite(int slot);
// Width and height of a slot (0 for a slot that does not exist).
int32_t e444r_larghezza_sprite(int slot);
int32_t e444r_altezza_sprite(int slot);

// Copies the whole slot onto the surface with its top-left corner at (x, y), combined by the
// raster operation; nothing when the slot does not exist.
void e444r_copia_sprite(Superficie& destinazione, int slot, int32_t x, int32_t y, uint32_t rop = SRCCOPY);
// The same onto the main window.
inline void e444r_copia_sul_banco(int slot, int32_t x, int32_t y) { e444r_copia_sprite(e444r_banco(), slot, x, y); }
// The slot laid with its centre on (x, y): left x − width / 2, top y − height / 2, rounded.
void e444r_copia_centrata(int slot, int32_t x, int32_t y);

// The point at radius r and angle a (rad, clockwise on the screen) around (x, y), each
// coordinate rounded to the nearest integer, halves to even.
POINTAPI e444r_punto_polare(double x, double y, double r, double a);

// Fills and outlines the first n points of punti_poligono on the surface, outline colour
// `bordo` and fill colour `interno` (both left set on the surface).
void e444r_poligono(Superficie& su, int n, COLORREF bordo, COLORREF interno);

}  // namespace vardomix
