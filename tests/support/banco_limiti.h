#pragma once
// Whether a desk lies whole inside the main window's drawing area (797 × 558 pixels under the
// menu bar): the rectangles of its elements, what its painters draw (found on a window made
// larger than the area and cleared to a colour no painter uses), and the desk picture's own
// drawing, which must leave a plain rim instead of running into the picture's edges.
#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/superficie.h"

namespace vardomix::prova_limiti {

inline constexpr int larghezza_area = 797;
inline constexpr int altezza_area = 558;

struct elemento {
  std::string nome;
  int x, y, w, h;  // top-left corner and size, pixels of the window
};

// The elements not wholly inside the w × h area, one line each.
inline std::string fuori_area(const std::vector<elemento>& elementi, int w = larghezza_area, int h = altezza_area) {
  std::ostringstream o;
  for (const elemento& e : elementi)
    if (e.x < 0 || e.y < 0 || e.x + e.w > w || e.y + e.h > h)
      o << e.nome << " at " << e.x << "," << e.y << " size " << e.w << "x" << e.h << "\n";
  return o.str();
}

// Every pixel of the surface outside the w × h area set to `colore`.
inline void riempi_fuori(Superficie& s, COLORREF colore, int w = larghezza_area, int h = altezza_area) {
  for (int y = 0; y < s.altezza(); ++y)
    for (int x = 0; x < s.larghezza(); ++x)
      if (x >= w || y >= h) SetPixel(&s, x, y, colore);
}

// Pixels of the surface outside the w × h area that are not of the colour `sfondo`: how many,
// and the box that holds them.
struct traccia {
  int pixel = 0;
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
inline traccia disegnato_fuori(Superficie& s, COLORREF sfondo, int w = larghezza_area, int h = altezza_area) {
  traccia t;
  for (int y = 0; y < s.altezza(); ++y)
    for (int x = 0; x < s.larghezza(); ++x) {
      if (x < w && y < h) continue;
      if (GetPixel(&s, x, y) == sfondo) continue;
      ++t.pixel;
      t.x0 = std::min(t.x0, x), t.y0 = std::min(t.y0, y), t.x1 = std::max(t.x1, x), t.y1 = std::max(t.y1, y);
    }
  return t;
}

// A desk picture's rim below row `da_riga`: its last `spessore` rows each of one colour, and
// its first and last `spessore` columns the same colour as each other row by row (the plain
// desk either side). An element drawn across the picture's edge, cut off by it, breaks the
// rim. Returns the first place that breaks it, or "".
inline std::string bordo_ingombrato(const Superficie& banco, int da_riga, int spessore = 2) {
  const int w = banco.larghezza(), h = banco.altezza();
  auto colore = [&](int x, int y) { return banco.riga(y)[x] & 0xffffffu; };
  std::ostringstream o;
  for (int y = h - spessore; y < h; ++y) {
    std::map<uint32_t, int> conta;
    for (int x = 0; x < w; ++x) ++conta[colore(x, y)];
    const uint32_t piano =
        std::max_element(conta.begin(), conta.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    for (int x = 0; x < w; ++x)
      if (colore(x, y) != piano) {
        o << "row " << y << " is drawn on at x = " << x;
        return o.str();
      }
  }
  for (int y = da_riga; y < h; ++y)
    for (int x = 0; x < spessore; ++x)
      if (colore(x, y) != colore(w - 1 - x, y)) {
        o << "the sides differ at row " << y << ", column " << x;
        return o.str();
      }
  return "";
}

}  // namespace vardomix::prova_limiti
