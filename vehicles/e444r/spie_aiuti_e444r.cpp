/*
 * Reaches the sprite cache through one lookup that yields null for a missing slot, so that sizes
 * fall to 0 and copies do nothing. Centred copies are worked out from those sizes, and polygons
 * are taken from the shared buffer punti_poligono, which the caller must fill before the call.
 */
#include "vehicles/e444r/spie_aiuti_e444r.h"

#include <cmath>

#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"

namespace vardomix {

Superficie& e444r_banco() { return Form1; }

PictureBox* e444r_sprite(int slot) {
  auto& cache = Form2.Picture13;
  return cache.esiste(slot) ? &cache(slot) : nullptr;
}

int32_t e444r_larghezza_sprite(int slot) {
  const PictureBox* s = e444r_sprite(slot);
  return s != nullptr ? s->larghezza() : 0;
}

int32_t e444r_altezza_sprite(int slot) {
  const PictureBox* s = e444r_sprite(slot);
  return s != nullptr ? s->altezza() : 0;
}

void e444r_copia_sprite(Superficie& destinazione, int slot, int32_t x, int32_t y, uint32_t rop) {
  PictureBox* s = e444r_sprite(slot);
  if (s == nullptr || s->vuota()) return;
  BitBlt(&destinazione, x, y, s->larghezza(), s->altezza(), s, 0, 0, rop);
}

void e444r_copia_centrata(int slot, int32_t x, int32_t y) {
  // A slot 25 px wide centred on x = 100 gives 87.5, which CLng rounds to the even 88.
  const int32_t w = e444r_larghezza_sprite(slot), h = e444r_altezza_sprite(slot);
  e444r_copia_sul_banco(slot, CLng(x - w / 2.0), CLng(y - h / 2.0));
}

POINTAPI e444r_punto_polare(double x, double y, double r, double a) {
  return POINTAPI{CLng(x + r * std::cos(a)), CLng(y + r * std::sin(a))};
}

void e444r_poligono(Superficie& su, int n, COLORREF bordo, COLORREF interno) {
  su.ForeColor = bordo;
  su.FillColor = interno;
  Polygon(&su, std::span<const POINTAPI>(punti_poligono), n);
}

}  // namespace vardomix
