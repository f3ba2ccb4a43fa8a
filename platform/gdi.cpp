#include "platform/gdi.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/caratteri.h"
#include "platform/testi_pronti.h"

namespace vardomix {

namespace {

using i64 = int64_t;
using i128 = __int128;

constexpr uint32_t alfa = 0xff000000u;

// ---------------------------------------------------------------------------------------
// Exact integer stepping of a ratio: q = ceil(N / D) while N grows by a fixed step, without
// a division per step. Starting values may need 128 bits; the running state fits in 64.

i128 dividi_per_difetto(i128 n, i128 d) {  // d > 0
  i128 q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

i64 dividi_per_difetto(i64 n, i64 d) {  // d > 0
  i64 q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

struct Passo {
  i64 q = 0;   // ceil(N / D)
  i64 r = 0;   // q * D - N, in [0, D)
  i64 sq = 0;  // floor(step / D)
  i64 sr = 0;  // step - sq * D, in [0, D)
  i64 d = 1;

  void avvia(i128 n, i64 divisore, i64 incremento) {
    d = divisore;
    i128 quoziente;
    if (n > std::numeric_limits<i64>::min() && n <= std::numeric_limits<i64>::max())
      quoziente = -dividi_per_difetto(-static_cast<i64>(n), d);
    else
      quoziente = -dividi_per_difetto(-n, static_cast<i128>(d));
    q = static_cast<i64>(quoziente);
    r = static_cast<i64>(quoziente * d - n);
    dividi_passo(incremento);
  }
  // The same when the start is known: q and r given.
  void avvia_esatto(i64 quoziente, i64 resto, i64 divisore, i64 incremento) {
    d = divisore;
    q = quoziente;
    r = resto;
    dividi_passo(incremento);
  }
  void dividi_passo(i64 incremento) {
    // Steps of at most one divisor (every line, most edges) need no division.
    if (incremento >= 0 && incremento < d) {
      sq = 0;
      sr = incremento;
    } else if (incremento < 0 && incremento >= -d) {
      sq = -1;
      sr = incremento + d;
    } else {
      sq = dividi_per_difetto(incremento, d);
      sr = incremento - sq * d;
    }
  }
  void avanza() {
    r -= sr;
    const i64 sotto = r >> 63;  // all ones when r went negative
    q += sq - sotto;
    r += sotto & d;
  }
};

// ---------------------------------------------------------------------------------------
// Lines.

// The segment from (x0, y0) toward (x1, y1), the end point left out. At each step k of the
// major axis the minor coordinate is the nearest to the exact line, ties to the smaller:
// minor = m0 + ceil(k * dm / A - 1/2) = m0 + ceil((2 k dm - A) / 2A). Only the steps inside
// the surface are visited.
void segmento_generale(Superficie& s, i64 x0, i64 y0, i64 x1, i64 y1, uint32_t colore) {
  const i64 dx = x1 - x0;
  const i64 dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  const bool x_principale = std::llabs(dx) >= std::llabs(dy);
  const i64 m0 = x_principale ? x0 : y0;        // major start
  const i64 d_principale = x_principale ? dx : dy;
  const i64 d_secondario = x_principale ? dy : dx;
  const i64 n0 = x_principale ? y0 : x0;        // minor start
  const i64 limite = x_principale ? s.larghezza() : s.altezza();
  const i64 a = std::llabs(d_principale);
  const i64 verso = d_principale > 0 ? 1 : -1;
  // Steps k in [0, a) whose major coordinate m0 + verso k lies in [0, limite).
  i64 k_da, k_a;
  if (verso > 0) {
    k_da = std::max<i64>(0, -m0);
    k_a = std::min<i64>(a, limite - m0);
  } else {
    k_da = std::max<i64>(0, m0 - limite + 1);
    k_a = std::min<i64>(a, m0 + 1);
  }
  if (k_da >= k_a) return;
  Passo passo;
  if (k_da == 0)
    passo.avvia_esatto(0, a, 2 * a, 2 * d_secondario);  // ceil(-A / 2A) = 0
  else
    passo.avvia(static_cast<i128>(2) * k_da * d_secondario - a, 2 * a, 2 * d_secondario);
  const int larghezza = s.larghezza();
  const int altezza = s.altezza();
  // Visited major coordinates: [primo, ultimo].
  const i64 primo = verso > 0 ? m0 + k_da : m0 - (k_a - 1);
  const i64 ultimo = verso > 0 ? m0 + (k_a - 1) : m0 - k_da;
  if (d_secondario == 0) {
    // Horizontal or vertical: the minor coordinate stays n0.
    if (x_principale) {
      if (n0 >= 0 && n0 < altezza) std::fill(s.riga(int(n0)) + primo, s.riga(int(n0)) + ultimo + 1, colore);
    } else if (n0 >= 0 && n0 < larghezza) {
      for (i64 y = primo; y <= ultimo; ++y) s.riga(int(y))[n0] = colore;
    }
    return;
  }
  if (x_principale && a >= 4 * std::llabs(d_secondario)) {
    // Shallow: whole horizontal runs. The run of row offset j (minor = n0 + j) ends at the
    // last step k with ceil((2 k dm - A) / 2A) = j: for dm > 0 at floor((2 A j + A) / 2 dm),
    // for dm < 0 one before ceil((A - 2 A j) / 2 |dm|); both step by 2A a row.
    const i64 dm = d_secondario;
    const i64 j0 = passo.q;
    Passo fine_corsa;
    if (dm > 0)  // floor(N / D) = ceil((N - D + 1) / D)
      fine_corsa.avvia(static_cast<i128>(2) * a * j0 + a - 2 * dm + 1, 2 * dm, 2 * a);
    else
      fine_corsa.avvia(static_cast<i128>(a) - static_cast<i128>(2) * a * j0, -2 * dm, 2 * a);
    const i64 correzione = dm > 0 ? 0 : -1;
    const i64 passo_riga = dm > 0 ? 1 : -1;
    i64 n = n0 + j0;
    for (i64 k = k_da; k < k_a;) {
      const i64 fine = std::min(fine_corsa.q + correzione, k_a - 1);
      if (n >= 0 && n < altezza) {
        uint32_t* r = s.riga(int(n));
        if (verso > 0)
          std::fill(r + (m0 + k), r + (m0 + fine) + 1, colore);
        else
          std::fill(r + (m0 - fine), r + (m0 - k) + 1, colore);
      }
      k = fine + 1;
      n += passo_riga;
      fine_corsa.avanza();
    }
    return;
  }
  if (x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0 && x0 < larghezza && x1 < larghezza && y0 < altezza &&
      y1 < altezza) {
    // Wholly inside: no test per pixel.
    if (x_principale) {
      for (i64 k = k_da; k < k_a; ++k) {
        s.riga(int(n0 + passo.q))[m0 + verso * k] = colore;
        passo.avanza();
      }
    } else {
      for (i64 k = k_da; k < k_a; ++k) {
        s.riga(int(m0 + verso * k))[n0 + passo.q] = colore;
        passo.avanza();
      }
    }
    return;
  }
  for (i64 k = k_da; k < k_a; ++k) {
    const i64 principale = m0 + verso * k;
    const i64 secondario = n0 + passo.q;
    if (x_principale) {
      if (secondario >= 0 && secondario < altezza) s.riga(int(secondario))[principale] = colore;
    } else {
      if (secondario >= 0 && secondario < larghezza) s.riga(int(principale))[secondario] = colore;
    }
    passo.avanza();
  }
}

// Most segments of the scene are a few pixels long (outlines of rails, sleepers and faces):
// they are stepped directly by the same rule, the remainder of ceil((2 k dm - A) / 2A) kept in
// [0, 2A) and the minor coordinate moved when it leaves it. Those wholly on the surface need
// no test per pixel; those that cross its edge (the outer rails and the near sleepers run off
// the sides) test each pixel; those wholly beside it draw nothing, as every pixel of a segment
// lies inside the box of its ends.
constexpr i64 segmento_corto_massimo = 32;

// Where a point lies against the surface: bit 0 left of it, 1 right, 2 above, 3 below.
// Two ends sharing a bit put the whole segment beside the surface; ends without bits, on it.
inline unsigned lato_fuori(i64 x, i64 y, i64 larghezza, i64 altezza) {
  return unsigned(x < 0) | unsigned(x >= larghezza) << 1 | unsigned(y < 0) << 2 | unsigned(y >= altezza) << 3;
}

inline void segmento(Superficie& s, i64 x0, i64 y0, i64 x1, i64 y1, uint32_t colore) {
  const i64 larghezza = s.larghezza(), altezza = s.altezza();
  const i64 dx = x1 - x0, dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool x_principale = adx >= ady;
  const i64 a = x_principale ? adx : ady;
  if (a > segmento_corto_massimo) {
    segmento_generale(s, x0, y0, x1, y1, colore);
    return;
  }
  const i64 dm = x_principale ? dy : dx;
  const i64 due_a = 2 * a, due_m = 2 * dm;
  i64 r = a;
  if (uint64_t(x0) < uint64_t(larghezza) && uint64_t(x1) < uint64_t(larghezza) && uint64_t(y0) < uint64_t(altezza) &&
      uint64_t(y1) < uint64_t(altezza)) {
    const i64 passo_principale = x_principale ? (dx > 0 ? 1 : -1) : (dy > 0 ? larghezza : -larghezza);
    const i64 passo_secondario = x_principale ? (dm > 0 ? larghezza : -larghezza) : (dm > 0 ? 1 : -1);
    uint32_t* pixel = s.dati();
    i64 i = y0 * larghezza + x0;
    if (dm >= 0) {
      for (i64 k = 0; k < a; ++k) {
        pixel[i] = colore;
        i += passo_principale;
        r -= due_m;
        if (r < 0) {
          r += due_a;
          i += passo_secondario;
        }
      }
    } else {
      for (i64 k = 0; k < a; ++k) {
        pixel[i] = colore;
        i += passo_principale;
        r -= due_m;
        if (r >= due_a) {
          r -= due_a;
          i += passo_secondario;
        }
      }
    }
    return;
  }
  if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= larghezza && x1 >= larghezza) ||
      (y0 >= altezza && y1 >= altezza))
    return;
  // Across an edge: the same steps, each pixel tested.
  i64 x = x0, y = y0;
  const i64 sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  for (i64 k = 0; k < a; ++k) {
    if (uint64_t(x) < uint64_t(larghezza) && uint64_t(y) < uint64_t(altezza)) s.riga(int(y))[x] = colore;
    if (x_principale) x += sx;
    else y += sy;
    r -= due_m;
    if (r < 0) {
      r += due_a;
      if (x_principale) ++y;
      else ++x;
    } else if (r >= due_a) {
      r -= due_a;
      if (x_principale) --y;
      else --x;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Polygon fill.

struct Lato {
  i64 y_da;   // first row (inclusive)
  i64 y_a;    // last row (exclusive)
  i64 x0, y0, dx, dy;
  int verso;  // +1 downward, -1 upward in the original order
  Passo passo;
};

struct Incrocio {
  i64 x;
  int verso;
};

struct Lavoro {
  std::vector<Lato> lati;
  std::vector<Lato*> attivi;
  std::vector<Incrocio> incroci;
};

// The polygons of a point buffer and a count table, as a list of (first point, count) with
// bad counts skipped and nothing read past either buffer.
struct Figura {
  size_t primo;
  size_t numero;
};

// Sized once for figures far larger than the scene draws, so that a frame never grows them.
constexpr size_t lati_riservati = 8192;

Lavoro& lavoro() {
  thread_local Lavoro l = [] {
    Lavoro nuovo;
    nuovo.lati.reserve(lati_riservati);
    nuovo.attivi.reserve(lati_riservati);
    nuovo.incroci.reserve(lati_riservati);
    return nuovo;
  }();
  return l;
}

std::vector<Figura>& figure_di_lavoro() {
  thread_local std::vector<Figura> figure = [] {
    std::vector<Figura> nuove;
    nuove.reserve(lati_riservati);
    return nuove;
  }();
  return figure;
}

void aggiungi_lato(std::vector<Lato>& lati, const POINTAPI& p, const POINTAPI& q) {
  if (p.y == q.y) return;
  Lato lato;
  const POINTAPI& alto = p.y < q.y ? p : q;
  const POINTAPI& basso = p.y < q.y ? q : p;
  lato.x0 = alto.x;
  lato.y0 = alto.y;
  lato.dx = i64(basso.x) - alto.x;
  lato.dy = i64(basso.y) - alto.y;
  lato.y_da = alto.y;
  lato.y_a = basso.y;
  lato.verso = p.y < q.y ? 1 : -1;
  lati.push_back(lato);
}

// Pixel (px, py) has its centre at the integer point (px, py), as the vertices and the pen
// address pixels. Row py is crossed at x = x0 + (py - y0) dx / dy; the first pixel whose
// centre is at or right of it is ceil(x) = ceil((x0 dy + (py - y0) dx) / dy). The edge is
// never more than half a pixel from the pen's pixel on the same row, so the fill stays
// within the outline.
void avvia_lato(Lato& lato, i64 py) {
  if (py == lato.y0)
    lato.passo.avvia_esatto(lato.x0, 0, lato.dy, lato.dx);
  else
    lato.passo.avvia(static_cast<i128>(lato.x0) * lato.dy + static_cast<i128>(py - lato.y0) * lato.dx, lato.dy,
                     lato.dx);
}

inline void riempi_tratto(uint32_t* riga, i64 da, i64 a, i64 larghezza, uint32_t colore) {
  da = std::max<i64>(da, 0);
  a = std::min<i64>(a, larghezza);
  if (da < a) std::fill(riga + da, riga + a, colore);
}

// Fills the interior of the polygons whose edges are in l.lati by the fill mode.
void riempi_lati(Superficie& s, Lavoro& l, int modo, uint32_t colore) {
  auto& lati = l.lati;
  if (lati.empty()) return;
  i64 y_min = std::numeric_limits<i64>::max();
  i64 y_max = std::numeric_limits<i64>::min();
  for (const Lato& lato : lati) {
    y_min = std::min(y_min, lato.y_da);
    y_max = std::max(y_max, lato.y_a);
  }
  const i64 riga_da = std::max<i64>(y_min, 0);
  const i64 riga_a = std::min<i64>(y_max, s.altezza());
  if (riga_da >= riga_a) return;
  const auto prima_in_alto = [](const Lato& a, const Lato& b) { return a.y_da < b.y_da; };
  if (lati.size() <= 16) {
    for (size_t i = 1; i < lati.size(); ++i)
      for (size_t j = i; j > 0 && prima_in_alto(lati[j], lati[j - 1]); --j) std::swap(lati[j], lati[j - 1]);
  } else {
    std::sort(lati.begin(), lati.end(), prima_in_alto);
  }
  auto& attivi = l.attivi;
  auto& incroci = l.incroci;
  attivi.clear();
  size_t prossimo = 0;
  i64 prima_fine = std::numeric_limits<i64>::max();  // the first row at which an active edge ends
  const i64 larghezza = s.larghezza();
  for (i64 py = riga_da; py < riga_a; ++py) {
    // Drop the edges that ended above this row, take in those that start on it (or above
    // the surface's top).
    if (py >= prima_fine) {
      size_t tenuti = 0;
      prima_fine = std::numeric_limits<i64>::max();
      for (Lato* lato : attivi)
        if (lato->y_a > py) {
          attivi[tenuti++] = lato;
          prima_fine = std::min(prima_fine, lato->y_a);
        }
      attivi.resize(tenuti);
    }
    while (prossimo < lati.size() && lati[prossimo].y_da <= py) {
      Lato& lato = lati[prossimo++];
      if (lato.y_a <= py) continue;
      avvia_lato(lato, py);
      attivi.push_back(&lato);
      prima_fine = std::min(prima_fine, lato.y_a);
    }
    const size_t n = attivi.size();
    if (n == 0) {
      if (prossimo >= lati.size()) break;
      if (lati[prossimo].y_da > py + 1) py = std::min(lati[prossimo].y_da, riga_a) - 1;
      continue;
    }
    uint32_t* riga = s.riga(int(py));
    if (n == 2) {
      // Two crossings (every row of a convex figure): one span in either mode, as the two
      // edges of a closed outline cross the row in opposite directions. The same pair goes
      // on until one of them ends or another edge starts.
      i64 fine = std::min(prima_fine, riga_a);
      if (prossimo < lati.size()) fine = std::min(fine, lati[prossimo].y_da);
      Passo a = attivi[0]->passo, b = attivi[1]->passo;
      for (;;) {
        riempi_tratto(riga, std::min(a.q, b.q), std::max(a.q, b.q), larghezza, colore);
        a.avanza();
        b.avanza();
        if (py + 1 >= fine) break;
        ++py;
        riga += larghezza;
      }
      attivi[0]->passo = a;
      attivi[1]->passo = b;
      continue;
    } else {
      incroci.clear();
      for (Lato* lato : attivi) incroci.push_back({lato->passo.q, lato->verso});
      // Few crossings per row: insertion sort.
      for (size_t i = 1; i < incroci.size(); ++i) {
        const Incrocio v = incroci[i];
        size_t j = i;
        while (j > 0 && incroci[j - 1].x > v.x) {
          incroci[j] = incroci[j - 1];
          --j;
        }
        incroci[j] = v;
      }
      if (modo == WINDING) {
        int avvolgimento = 0;
        i64 inizio = 0;
        for (const Incrocio& c : incroci) {
          const int prima = avvolgimento;
          avvolgimento += c.verso;
          if (prima == 0 && avvolgimento != 0) inizio = c.x;
          else if (prima != 0 && avvolgimento == 0) riempi_tratto(riga, inizio, c.x, larghezza, colore);
        }
      } else {
        for (size_t i = 0; i + 1 < incroci.size(); i += 2)
          riempi_tratto(riga, incroci[i].x, incroci[i + 1].x, larghezza, colore);
      }
    }
    for (Lato* lato : attivi) lato->passo.avanza();
  }
}


void elenca_figure(size_t punti_disponibili, const int32_t* numeri, size_t numeri_disponibili, int n,
                   std::vector<Figura>& figure) {
  figure.clear();
  if (n <= 0 || numeri == nullptr) return;
  const size_t quante = std::min<size_t>(size_t(n), numeri_disponibili);
  size_t usati = 0;
  for (size_t i = 0; i < quante; ++i) {
    const int32_t numero = numeri[i];
    if (numero <= 0) continue;
    if (size_t(numero) > punti_disponibili - usati) break;
    if (numero >= 2) figure.push_back({usati, size_t(numero)});
    usati += size_t(numero);
  }
}

// The segments of a polyline (closed: back to its first point), each end placed against the
// surface once; the many segments of the scene that lie wholly beside it (rails and sleepers
// beyond the view's edges) are passed over without being stepped.
void segmenti(Superficie& s, const POINTAPI* punti, size_t n, bool chiusa, uint32_t colore) {
  if (n == 0) return;
  const i64 larghezza = s.larghezza(), altezza = s.altezza();
  const size_t ultimo = chiusa ? n : n - 1;
  unsigned lato_a = lato_fuori(punti[0].x, punti[0].y, larghezza, altezza);
  size_t i = 0;
  while (i < ultimo) {
    if (lato_a != 0) {
      // A run of points beyond one edge: only that edge is tested until a point comes back
      // across it; every segment between them lies beside the surface.
      size_t j = i + 1;
      switch (lato_a & (0u - lato_a)) {
        case 1: while (j < n && punti[j].x < 0) ++j; break;
        case 2: while (j < n && punti[j].x >= larghezza) ++j; break;
        case 4: while (j < n && punti[j].y < 0) ++j; break;
        default: while (j < n && punti[j].y >= altezza) ++j; break;
      }
      if (j - 1 > i) {
        i = j - 1;
        if (i >= ultimo) break;
        lato_a = lato_fuori(punti[i].x, punti[i].y, larghezza, altezza);
      }
    }
    const POINTAPI& a = punti[i];
    const POINTAPI& b = punti[i + 1 < n ? i + 1 : 0];
    const unsigned lato_b = lato_fuori(b.x, b.y, larghezza, altezza);
    if ((lato_a & lato_b) == 0) segmento(s, a.x, a.y, b.x, b.y, colore);
    lato_a = lato_b;
    ++i;
  }
}

void contorno_chiuso(Superficie& s, const POINTAPI* punti, size_t n, uint32_t colore) {
  segmenti(s, punti, n, true, colore);
}

void spezzata(Superficie& s, const POINTAPI* punti, size_t n, uint32_t colore) {
  segmenti(s, punti, n, false, colore);
}


// Appends a call to the recording list when one is set.
void registra(tipo_chiamata_gdi tipo, const char* funzione, HDC hdc, RECT riquadro,
              const std::string& testo = std::string(), uint32_t formato = 0) {
  if (registro_gdi == nullptr || hdc == nullptr) return;
  chiamata_gdi c{tipo, funzione, hdc, {}, riquadro, testo, formato, hdc->ForeColor, hdc->FillColor, hdc->FontSize,
                 hdc->FontBold};
  c.sinistra = riquadro.Left;
  c.sopra = riquadro.Top;
  c.destra = riquadro.Right;
  c.sotto = riquadro.Bottom;
  registro_gdi->push_back(std::move(c));
}

void registra_figure(tipo_chiamata_gdi tipo, const char* funzione, HDC hdc, const POINTAPI* punti,
                     const std::vector<Figura>& figure) {
  if (registro_gdi == nullptr || hdc == nullptr) return;
  registra(tipo, funzione, hdc, RECT{0, 0, 0, 0});
  chiamata_gdi& c = registro_gdi->back();
  c.sinistra = c.sopra = INT32_MAX;
  c.destra = c.sotto = INT32_MIN;
  for (const Figura& f : figure) {
    c.figure.emplace_back(punti + f.primo, punti + f.primo + f.numero);
    for (size_t i = 0; i < f.numero; ++i) {
      const POINTAPI& q = punti[f.primo + i];
      c.sinistra = std::min(c.sinistra, q.x);
      c.destra = std::max(c.destra, q.x);
      c.sopra = std::min(c.sopra, q.y);
      c.sotto = std::max(c.sotto, q.y);
      ++c.punti;
    }
  }
}

// Marks as changed the box of the figures' points, which holds their outlines and fills.
void segna_figure(Superficie& s, const POINTAPI* punti, const std::vector<Figura>& figure) {
  i64 l = INT64_MAX, t = INT64_MAX, r = INT64_MIN, b = INT64_MIN;
  for (const Figura& f : figure)
    for (size_t i = 0; i < f.numero; ++i) {
      const POINTAPI& p = punti[f.primo + i];
      l = std::min<i64>(l, p.x);
      r = std::max<i64>(r, p.x);
      t = std::min<i64>(t, p.y);
      b = std::max<i64>(b, p.y);
    }
  s.segna_modificata(l, t, r + 1, b + 1);
}

int poligoni(HDC hdc, const POINTAPI* punti, size_t punti_disponibili, const int32_t* numeri,
             size_t numeri_disponibili, int n, const char* funzione) {
  if (hdc == nullptr || punti == nullptr) return 0;
  std::vector<Figura>& figure = figure_di_lavoro();
  elenca_figure(punti_disponibili, numeri, numeri_disponibili, n, figure);
  if (figure.empty()) return 0;
  registra_figure(tipo_chiamata_gdi::poligoni, funzione, hdc, punti, figure);
  Superficie& s = *hdc;
  if (s.vuota()) return 1;
  Lavoro& l = lavoro();
  l.lati.clear();
  for (const Figura& f : figure)
    for (size_t i = 0; i < f.numero; ++i)
      aggiungi_lato(l.lati, punti[f.primo + i], punti[f.primo + (i + 1 < f.numero ? i + 1 : 0)]);
  riempi_lati(s, l, s.modo_riempimento, pixel_da_colore(s.FillColor));
  const uint32_t penna = pixel_da_colore(s.ForeColor);
  for (const Figura& f : figure) contorno_chiuso(s, punti + f.primo, f.numero, penna);
  segna_figure(s, punti, figure);
  return 1;
}

int polilinee(HDC hdc, const POINTAPI* punti, size_t punti_disponibili, const int32_t* numeri,
              size_t numeri_disponibili, int n, const char* funzione) {
  if (hdc == nullptr || punti == nullptr) return 0;
  std::vector<Figura>& figure = figure_di_lavoro();
  elenca_figure(punti_disponibili, numeri, numeri_disponibili, n, figure);
  if (figure.empty()) return 0;
  registra_figure(tipo_chiamata_gdi::polilinee, funzione, hdc, punti, figure);
  Superficie& s = *hdc;
  if (s.vuota()) return 1;
  const uint32_t penna = pixel_da_colore(s.ForeColor);
  for (const Figura& f : figure) spezzata(s, punti + f.primo, f.numero, penna);
  segna_figure(s, punti, figure);
  return 1;
}

// ---------------------------------------------------------------------------------------
// Raster operations.

// The result of a ternary raster operation: bit i of the code is the result for brush bit
// (i >> 2), source bit (i >> 1) & 1 and destination bit i & 1.
inline uint32_t rop_generica(uint8_t codice, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i)
    if ((codice >> i) & 1) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r;
}

inline bool usa_sorgente(uint8_t codice) { return ((codice >> 2) & 0x33) != (codice & 0x33); }

// Combines n source pixels into n destination pixels. Whole rows of the scene and the cab go
// through here every frame: machines that have the wider vector unit get a copy built for it
// (the same integer operations, so the same pixels).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
void combina_riga(uint32_t* d, const uint32_t* s, int n, uint8_t codice, uint32_t pennello) {
  switch (codice) {
    case 0xCC: {
      // Rows only overlap when a surface copies onto itself along the same row; every other
      // copy takes memcpy, which the address checker passes straight through (its memmove
      // goes byte by byte: some 5 % of a sanitized drive).
      const size_t byte = size_t(n) * sizeof(uint32_t);
      const auto a = reinterpret_cast<std::uintptr_t>(d), b = reinterpret_cast<std::uintptr_t>(s);
      if (a + byte <= b || b + byte <= a) std::memcpy(d, s, byte);
      else std::memmove(d, s, byte);
      return;
    }
    case 0x88: for (int i = 0; i < n; ++i) d[i] &= s[i]; return;
    case 0xEE: for (int i = 0; i < n; ++i) d[i] |= s[i]; return;
    case 0xBB: for (int i = 0; i < n; ++i) d[i] |= ~s[i] | alfa; return;
    case 0x66: for (int i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) | alfa; return;
    case 0x33: for (int i = 0; i < n; ++i) d[i] = ~s[i] | alfa; return;
    case 0x00: std::fill(d, d + n, alfa); return;
    case 0xFF: std::fill(d, d + n, 0xffffffffu); return;
    case 0xF0: std::fill(d, d + n, pennello); return;
    default:
      for (int i = 0; i < n; ++i) d[i] = rop_generica(codice, pennello, s ? s[i] : 0, d[i]) | alfa;
  }
}

inline uint32_t combina_pixel(uint32_t d, uint32_t s, uint8_t codice, uint32_t pennello) {
  switch (codice) {
    case 0xCC: return s;
    case 0x88: return d & s;
    case 0xEE: return d | s;
    case 0xBB: return d | ~s | alfa;
    default: return rop_generica(codice, pennello, s, d) | alfa;
  }
}

// The runs of the source's rows that are not the neutral colour (see Superficie::TrattiRighe),
// or null: for a source drawn since its last use (a buffer redrawn every frame is not worth
// scanning), and for operations without a neutral colour. Runs less than a few pixels apart
// are joined: a neutral pixel inside a run is combined to the same result.
const Superficie::TrattiRighe* tratti_sorgente(const Superficie& s, uint8_t codice) {
  uint32_t neutro;
  Superficie::TrattiRighe* t;
  switch (codice) {
    case 0x88:  // d & s
    case 0xBB:  // d | ~s
      neutro = 0xffffffffu;
      t = &s.tratti_non_bianchi;
      break;
    case 0xEE:  // d | s
      neutro = alfa;
      t = &s.tratti_non_neri;
      break;
    default:
      return nullptr;
  }
  const uint64_t v = s.versione();
  if (t->versione == v) return t;
  if (t->versione_vista != v) {
    t->versione_vista = v;
    return nullptr;
  }
  constexpr int32_t salto_minimo = 8;
  const int w = s.larghezza(), h = s.altezza();
  t->inizio.resize(size_t(h) + 1);
  t->tratti.clear();
  for (int y = 0; y < h; ++y) {
    t->inizio[size_t(y)] = uint32_t(t->tratti.size());
    const uint32_t* riga = s.riga(y);
    int x = 0;
    while (x < w) {
      while (x < w && riga[x] == neutro) ++x;
      if (x >= w) break;
      const int da = x;
      while (x < w && riga[x] != neutro) ++x;
      if (!t->tratti.empty() && t->inizio[size_t(y)] < t->tratti.size() && da - t->tratti.back() < salto_minimo)
        t->tratti.back() = x;
      else {
        t->tratti.push_back(da);
        t->tratti.push_back(x);
      }
    }
  }
  t->inizio[size_t(h)] = uint32_t(t->tratti.size());
  t->versione = v;
  return t;
}

// A copy of a block of pixels, for blits within one surface.
struct Blocco {
  std::vector<uint32_t> pixel;
  int larghezza = 0;
};

// ---------------------------------------------------------------------------------------
// Text.

QString da_cp1252(std::string_view testo) {
  static constexpr char16_t alti[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString risultato(qsizetype(testo.size()), Qt::Uninitialized);
  QChar* uscita = risultato.data();
  for (size_t i = 0; i < testo.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(testo[i]);
    uscita[i] = QChar(c >= 0x80 && c < 0xA0 ? alti[c - 0x80] : char16_t(c));
  }
  return risultato;
}

bool applicazione_grafica() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// Drawn texts, kept as coverage masks: the program draws the same few strings (digits,
// letters, labels) every frame, and blending a mask costs far less than laying out and
// rasterising the text again.
struct Maschera {
  int avanzamento = 0;  // advance width of the text
  int dx = 0, dy = 0;   // top-left of the mask from the text origin (left end, top of the cell)
  int w = 0, h = 0;
  std::vector<uint8_t> alfa;
};

struct ChiaveTesto {
  const Carattere* carattere;
  std::string testo;
  bool operator==(const ChiaveTesto& altra) const { return carattere == altra.carattere && testo == altra.testo; }
};

struct HashTesto {
  size_t operator()(const ChiaveTesto& k) const {
    return std::hash<std::string>()(k.testo) ^ (std::hash<const void*>()(k.carattere) * 0x9E3779B97F4A7C15ull);
  }
};

struct CacheTesti {
  std::unordered_map<ChiaveTesto, Maschera, HashTesto> maschere;
  size_t byte = 0;
};

CacheTesti& cache_testi() {
  static CacheTesti cache;
  return cache;
}

// The key of a text in its font, in a buffer that keeps its room.
const ChiaveTesto& chiave_testo(const Carattere& carattere, std::string_view testo) {
  thread_local ChiaveTesto chiave;
  chiave.carattere = &carattere;
  chiave.testo.assign(testo);
  return chiave;
}

// The masks kept: room for the lettering a scenario makes ready at load (every letter of its
// boards at every size they can be drawn at, some thousands of small masks) and for the
// texts drawn as they come; past it all are dropped and made again as drawn.
constexpr size_t maschere_massime = 16384;
constexpr size_t byte_massimi = size_t(64) << 20;

// Lays the text with its origin at (ox, oy) of a room of w x h pixels and keeps in m the box
// of its coverage, looked for in the part [sx, dx) x [sy, dy) of the room only. The image
// drawn on is that part alone (intera false) or the whole room. False when the coverage
// reaches an edge of the part that is not the room's own (it may go on beyond).
bool copertura_testo(const Carattere& carattere, const QString& q, int sx, int sy, int dx, int dy, int w, int h, int ox,
                     int oy, bool intera, Maschera& m) {
  const int pw = dx - sx, ph = dy - sy;
  m.dx = m.dy = m.w = m.h = 0;
  m.alfa.clear();
  if (pw <= 0 || ph <= 0) return sx == 0 && sy == 0 && dx == w && dy == h;
  const int ix = intera ? sx : 0, iy = intera ? sy : 0;  // the part's corner in the image
  // The pixels live in one buffer kept from text to text (a large letter's room is a
  // megabyte, which the system would otherwise map and clear afresh for every text); a room
  // past 16 MB, of no lettering the program draws, has an image of its own.
  static std::vector<uint32_t> pixel;
  const int iw = intera ? w : pw, ih = intera ? h : ph;
  const size_t n = size_t(iw) * size_t(ih);
  const bool tenuto = n <= (size_t(4) << 20);
  if (tenuto && pixel.size() < n) pixel.resize(n);
  QImage immagine = tenuto ? QImage(reinterpret_cast<uchar*>(pixel.data()), iw, ih, qsizetype(iw) * 4,
                                    QImage::Format_ARGB32_Premultiplied)
                           : QImage(iw, ih, QImage::Format_ARGB32_Premultiplied);
  immagine.fill(0);
  QPainter pittore(&immagine);
  pittore.setFont(carattere.font);
  pittore.setPen(QColor(255, 255, 255));
  pittore.drawText(QPoint(ox - sx + ix, oy - sy + iy), q);
  pittore.end();
  int x0 = pw, x1 = -1, y0 = ph, y1 = -1;
  for (int y = 0; y < ph; ++y) {
    const auto* riga = reinterpret_cast<const uint32_t*>(immagine.constScanLine(iy + y)) + ix;
    int a = 0;
    while (a < pw && (riga[a] >> 24) == 0) ++a;
    if (a == pw) continue;
    int b = pw - 1;
    while ((riga[b] >> 24) == 0) --b;
    x0 = std::min(x0, a);
    x1 = std::max(x1, b);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < x0) return true;
  if ((x0 == 0 && sx > 0) || (x1 == pw - 1 && dx < w) || (y0 == 0 && sy > 0) || (y1 == ph - 1 && dy < h)) return false;
  m.dx = x0 + sx - ox;
  m.dy = y0 + sy - (oy - carattere.ascesa);
  m.w = x1 - x0 + 1;
  m.h = y1 - y0 + 1;
  m.alfa.resize(size_t(m.w) * size_t(m.h));
  for (int y = 0; y < m.h; ++y) {
    const auto* riga = reinterpret_cast<const uint32_t*>(immagine.constScanLine(iy + y0 + y)) + ix;
    for (int x = 0; x < m.w; ++x) m.alfa[size_t(y) * size_t(m.w) + size_t(x)] = uint8_t(riga[x0 + x] >> 24);
  }
  return true;
}

const Maschera& maschera_testo(const Carattere& carattere, std::string_view testo) {
  CacheTesti& cache = cache_testi();
  const ChiaveTesto& chiave = chiave_testo(carattere, testo);
  auto trovata = cache.maschere.find(chiave);
  if (trovata != cache.maschere.end()) return trovata->second;
  GuardiaPreparazioneTesto guardia;
  if (cache.maschere.size() >= maschere_massime || cache.byte >= byte_massimi) {
    cache.maschere.clear();
    cache.byte = 0;
  }
  Maschera m;
  const QString q = da_cp1252(testo);
  m.avanzamento = carattere.metriche.horizontalAdvance(q);
  // Room around the cell for overhangs (slanted letters, accents, descenders).
  const int margine = carattere.altezza + 2;
  const int64_t w = int64_t(std::max(m.avanzamento, 0)) + 2 * margine;
  const int64_t h = int64_t(carattere.altezza) + 2 * margine;
  if (!q.isEmpty() && w * h <= (int64_t(64) << 20)) {
    // The coverage is looked for in the room's box around the glyphs' outlines, a few pixels
    // wider, which for large lettering is a small part of the room; should it reach an edge of
    // that box inside the room, it is looked for in the whole room. Glyphs the painter draws
    // from its cache (below 64 pixels) are laid on that box alone, the same pixels as in the
    // room; larger ones, drawn as outlines, come out a shade different on a smaller image, and
    // are laid on the whole room.
    const bool intera = carattere.font.pixelSize() >= 64;
    constexpr int bordo = 3;
    const QRect contorno = carattere.metriche.boundingRect(q);
    const int ox = margine, oy = margine + carattere.ascesa;  // the text origin in the room
    const int sx = std::clamp<int64_t>(int64_t(ox) + contorno.left() - bordo, 0, w);
    const int sy = std::clamp<int64_t>(int64_t(oy) + contorno.top() - bordo, 0, h);
    const int dx = std::clamp<int64_t>(int64_t(ox) + contorno.right() + 1 + bordo, sx, w);
    const int dy = std::clamp<int64_t>(int64_t(oy) + contorno.bottom() + 1 + bordo, sy, h);
    if (!copertura_testo(carattere, q, sx, sy, dx, dy, int(w), int(h), ox, oy, intera, m))
      copertura_testo(carattere, q, 0, 0, int(w), int(h), int(w), int(h), ox, oy, true, m);
  }
  cache.byte += m.alfa.size() + testo.size() + 64;
  return cache.maschere.emplace(chiave, std::move(m)).first->second;
}

// Lays the mask at the text origin (x, y) in the colour, inside [cl, cr) x [ct, cb).
void fondi_maschera(Superficie& s, const Maschera& m, i64 x, i64 y, uint32_t colore, i64 cl, i64 ct, i64 cr, i64 cb) {
  const i64 mx = x + m.dx, my = y + m.dy;
  const i64 c0 = std::max(mx, cl), c1 = std::min(mx + m.w, cr);
  const i64 r0 = std::max(my, ct), r1 = std::min(my + m.h, cb);
  if (c0 >= c1 || r0 >= r1) return;
  const uint32_t cr_ = (colore >> 16) & 255, cg = (colore >> 8) & 255, cb_ = colore & 255;
  for (i64 r = r0; r < r1; ++r) {
    uint32_t* riga = s.riga(int(r));
    const uint8_t* a = m.alfa.data() + size_t(r - my) * size_t(m.w) + size_t(c0 - mx);
    for (i64 c = c0; c < c1; ++c, ++a) {
      const uint32_t k = *a;
      if (k == 0) continue;
      if (k == 255) {
        riga[c] = colore;
        continue;
      }
      const uint32_t d = riga[c], j = 255 - k;
      const uint32_t rr = (cr_ * k + ((d >> 16) & 255) * j + 127) / 255;
      const uint32_t gg = (cg * k + ((d >> 8) & 255) * j + 127) / 255;
      const uint32_t bb = (cb_ * k + (d & 255) * j + 127) / 255;
      riga[c] = alfa | rr << 16 | gg << 8 | bb;
    }
  }
}

}  // namespace

// =========================================================================================

int BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, uint32_t rop) {
  if (hdc == nullptr) return 0;
  const uint8_t codice = uint8_t((rop >> 16) & 0xff);
  const bool sorgente = usa_sorgente(codice);
  if (sorgente && hdcSrc == nullptr) return 0;
  i64 X = x, Y = y, W = cx, H = cy, XS = x1, YS = y1;
  if (W < 0) { X += W; XS += W; W = -W; }
  if (H < 0) { Y += H; YS += H; H = -H; }
  Superficie& d = *hdc;
  // The offsets [da, a) of the block that fall inside the destination (and the source).
  i64 cda = std::max<i64>(0, -X), ca = std::min<i64>(W, d.larghezza() - X);
  i64 rda = std::max<i64>(0, -Y), ra = std::min<i64>(H, d.altezza() - Y);
  if (sorgente) {
    cda = std::max(cda, -XS);
    ca = std::min(ca, hdcSrc->larghezza() - XS);
    rda = std::max(rda, -YS);
    ra = std::min(ra, hdcSrc->altezza() - YS);
  }
  if (cda >= ca || rda >= ra) return 1;
  const int n = int(ca - cda);
  const uint32_t pennello = pixel_da_colore(d.FillColor);
  if (!sorgente) {
    for (i64 r = rda; r < ra; ++r) combina_riga(d.riga(int(Y + r)) + (X + cda), nullptr, n, codice, pennello);
    d.segna_modificata(X + cda, Y + rda, X + ca, Y + ra);
    return 1;
  }
  const Superficie& s = *hdcSrc;
  const bool stessa = &s == &d;
  if (stessa && codice != 0xCC) {
    // Other operations read and write pixel by pixel: take a copy of the source block first.
    thread_local Blocco copia;
    copia.larghezza = n;
    copia.pixel.resize(size_t(n) * size_t(ra - rda));
    for (i64 r = rda; r < ra; ++r)
      std::memcpy(copia.pixel.data() + size_t(r - rda) * size_t(n), s.riga(int(YS + r)) + (XS + cda),
                  size_t(n) * sizeof(uint32_t));
    for (i64 r = rda; r < ra; ++r)
      combina_riga(d.riga(int(Y + r)) + (X + cda), copia.pixel.data() + size_t(r - rda) * size_t(n), n, codice,
                   pennello);
  } else if (stessa && Y > YS) {
    // Overlapping copy downward: bottom row first (each row moves safely on its own).
    for (i64 r = ra - 1; r >= rda; --r)
      combina_riga(d.riga(int(Y + r)) + (X + cda), s.riga(int(YS + r)) + (XS + cda), n, codice, pennello);
  } else if (const Superficie::TrattiRighe* t = tratti_sorgente(s, codice)) {
    // Only the source's runs that change anything.
    const i64 c0 = XS + cda, c1 = XS + ca;
    for (i64 r = rda; r < ra; ++r) {
      const i64 riga = YS + r;
      uint32_t* destinazione = d.riga(int(Y + r));
      const uint32_t* sorgente = s.riga(int(riga));
      for (uint32_t k = t->inizio[size_t(riga)]; k < t->inizio[size_t(riga) + 1]; k += 2) {
        const i64 da = std::max<i64>(t->tratti[k], c0), a = std::min<i64>(t->tratti[k + 1], c1);
        if (da < a) combina_riga(destinazione + (X - XS + da), sorgente + da, int(a - da), codice, pennello);
      }
    }
  } else {
    for (i64 r = rda; r < ra; ++r)
      combina_riga(d.riga(int(Y + r)) + (X + cda), s.riga(int(YS + r)) + (XS + cda), n, codice, pennello);
  }
  d.segna_modificata(X + cda, Y + rda, X + ca, Y + ra);
  return 1;
}

namespace {

// Source range [da, a) for destination index i of n, for a source of m: enlarging (or equal)
// takes the source pixel under the destination pixel's centre; shrinking takes the source
// pixels that fall on it (all of them, or only the one under the centre when campiona).
inline void intervallo(i64 i, i64 n, i64 m, bool campiona, i64& da, i64& a) {
  if (m <= n || campiona) {
    da = static_cast<i64>((static_cast<i128>(2 * i + 1) * m) / (2 * n));
    a = da + 1;
  } else {
    da = static_cast<i64>((static_cast<i128>(i) * m) / n);
    a = static_cast<i64>((static_cast<i128>(i + 1) * m) / n);
    if (a <= da) a = da + 1;
  }
}

struct Mappa {
  i64 da, a;  // source range, cut to the source surface; empty = outside
};

void costruisci_mappa(std::vector<Mappa>& mappa, i64 visibili_da, i64 visibili_a, i64 n, i64 origine_s, i64 m,
                      bool specchio, bool campiona, i64 limite_s) {
  mappa.resize(size_t(visibili_a - visibili_da));
  for (i64 i = visibili_da; i < visibili_a; ++i) {
    i64 da, a;
    intervallo(specchio ? n - 1 - i : i, n, m, campiona, da, a);
    da = std::max<i64>(da + origine_s, 0);
    a = std::min<i64>(a + origine_s, limite_s);
    mappa[size_t(i - visibili_da)] = {da, a};
  }
}

}  // namespace

int StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
               int hSrc, uint32_t rop) {
  if (hdcDest == nullptr) return 0;
  const uint8_t codice = uint8_t((rop >> 16) & 0xff);
  if (!usa_sorgente(codice)) return BitBlt(hdcDest, xDest, yDest, wDest, hDest, nullptr, 0, 0, rop);
  if (hdcSrc == nullptr || wDest == 0 || hDest == 0 || wSrc == 0 || hSrc == 0) return 0;
  const bool specchio_x = (wDest < 0) != (wSrc < 0);
  const bool specchio_y = (hDest < 0) != (hSrc < 0);
  const i64 DX = wDest < 0 ? i64(xDest) + wDest : xDest, DW = std::llabs(i64(wDest));
  const i64 DY = hDest < 0 ? i64(yDest) + hDest : yDest, DH = std::llabs(i64(hDest));
  const i64 SX = wSrc < 0 ? i64(xSrc) + wSrc : xSrc, SW = std::llabs(i64(wSrc));
  const i64 SY = hSrc < 0 ? i64(ySrc) + hSrc : ySrc, SH = std::llabs(i64(hSrc));
  Superficie& d = *hdcDest;
  const i64 cda = std::max<i64>(0, -DX), ca = std::min<i64>(DW, d.larghezza() - DX);
  const i64 rda = std::max<i64>(0, -DY), ra = std::min<i64>(DH, d.altezza() - DY);
  if (cda >= ca || rda >= ra) return 1;

  // Within one surface, read from a copy taken before any pixel changes.
  thread_local Superficie copia;
  const Superficie* s = hdcSrc;
  if (hdcSrc == hdcDest) {
    copia = *hdcSrc;
    s = &copia;
  }
  int modo = d.modo_stretch;
  if (modo < BLACKONWHITE || modo > HALFTONE) modo = BLACKONWHITE;
  const bool campiona = modo == COLORONCOLOR;
  thread_local std::vector<Mappa> colonne, righe;
  costruisci_mappa(colonne, cda, ca, DW, SX, SW, specchio_x, campiona, s->larghezza());
  costruisci_mappa(righe, rda, ra, DH, SY, SH, specchio_y, campiona, s->altezza());
  const uint32_t pennello = pixel_da_colore(d.FillColor);
  for (i64 r = rda; r < ra; ++r) {
    const Mappa& mr = righe[size_t(r - rda)];
    if (mr.da >= mr.a) continue;
    uint32_t* destinazione = d.riga(int(DY + r)) + DX;
    const bool una_riga = mr.a - mr.da == 1;
    const uint32_t* sorgente = s->riga(int(mr.da));
    for (i64 c = cda; c < ca; ++c) {
      const Mappa& mc = colonne[size_t(c - cda)];
      if (mc.da >= mc.a) continue;
      uint32_t valore;
      if (una_riga && mc.a - mc.da == 1) {
        valore = sorgente[mc.da];
      } else if (modo == HALFTONE) {
        uint64_t rosso = 0, verde = 0, blu = 0, quanti = 0;
        for (i64 yy = mr.da; yy < mr.a; ++yy) {
          const uint32_t* riga = s->riga(int(yy));
          for (i64 xx = mc.da; xx < mc.a; ++xx) {
            rosso += (riga[xx] >> 16) & 255;
            verde += (riga[xx] >> 8) & 255;
            blu += riga[xx] & 255;
            ++quanti;
          }
        }
        valore = alfa | uint32_t((rosso + quanti / 2) / quanti) << 16 | uint32_t((verde + quanti / 2) / quanti) << 8 |
                 uint32_t((blu + quanti / 2) / quanti);
      } else {
        const bool e = modo == BLACKONWHITE;
        valore = e ? 0xffffffffu : alfa;
        for (i64 yy = mr.da; yy < mr.a; ++yy) {
          const uint32_t* riga = s->riga(int(yy));
          for (i64 xx = mc.da; xx < mc.a; ++xx) valore = e ? (valore & riga[xx]) : (valore | riga[xx]);
        }
      }
      destinazione[c] = combina_pixel(destinazione[c], valore, codice, pennello);
    }
  }
  if (hdcSrc == hdcDest) copia = Superficie();
  d.segna_modificata(DX + cda, DY + rda, DX + ca, DY + ra);
  return 1;
}

int SetStretchBltMode(HDC hdc, int modo) {
  if (hdc == nullptr) return 0;
  const int prima = hdc->modo_stretch;
  hdc->modo_stretch = (modo >= BLACKONWHITE && modo <= HALFTONE) ? modo : BLACKONWHITE;
  return prima;
}

int GetStretchBltMode(HDC hdc) { return hdc == nullptr ? 0 : hdc->modo_stretch; }

int SetPolyFillMode(HDC hdc, int modo) {
  if (hdc == nullptr || (modo != ALTERNATE && modo != WINDING)) return 0;
  const int prima = hdc->modo_riempimento;
  hdc->modo_riempimento = modo;
  return prima;
}

int GetPolyFillMode(HDC hdc) { return hdc == nullptr ? 0 : hdc->modo_riempimento; }

int Polygon(HDC hdc, const POINTAPI* punti, int n) {
  if (n < 2) return 0;
  const int32_t numero = n;
  return poligoni(hdc, punti, size_t(n), &numero, 1, 1, "Polygon");
}

int Polygon(HDC hdc, std::span<const POINTAPI> punti, int n) {
  n = int(std::min<size_t>(punti.size(), size_t(std::max(n, 0))));
  return Polygon(hdc, punti.data(), n);
}

int PolyPolygon(HDC hdc, const POINTAPI* punti, const int32_t* numeri, int n) {
  return poligoni(hdc, punti, std::numeric_limits<size_t>::max(), numeri, std::numeric_limits<size_t>::max(), n,
                  "PolyPolygon");
}

int PolyPolygon(HDC hdc, std::span<const POINTAPI> punti, std::span<const int32_t> numeri, int n) {
  return poligoni(hdc, punti.data(), punti.size(), numeri.data(), numeri.size(), n, "PolyPolygon");
}

int Polyline(HDC hdc, const POINTAPI* punti, int n) {
  if (n < 2) return 0;
  const int32_t numero = n;
  return polilinee(hdc, punti, size_t(n), &numero, 1, 1, "Polyline");
}

int Polyline(HDC hdc, std::span<const POINTAPI> punti, int n) {
  n = int(std::min<size_t>(punti.size(), size_t(std::max(n, 0))));
  return Polyline(hdc, punti.data(), n);
}

int PolyPolyline(HDC hdc, const POINTAPI* punti, const int32_t* numeri, int n) {
  return polilinee(hdc, punti, std::numeric_limits<size_t>::max(), numeri, std::numeric_limits<size_t>::max(), n,
                   "PolyPolyline");
}

int PolyPolyline(HDC hdc, std::span<const POINTAPI> punti, std::span<const int32_t> numeri, int n) {
  return polilinee(hdc, punti.data(), punti.size(), numeri.data(), numeri.size(), n, "PolyPolyline");
}

int Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  if (hdc == nullptr) return 0;
  registra(tipo_chiamata_gdi::rettangolo, "Rectangle", hdc, RECT{left, top, right, bottom});
  Superficie& s = *hdc;
  const i64 l = std::min(left, right), r = std::max(left, right);
  const i64 t = std::min(top, bottom), b = std::max(top, bottom);
  if (r - l < 1 || b - t < 1 || s.vuota()) return 1;
  const uint32_t penna = pixel_da_colore(s.ForeColor);
  const uint32_t pennello = pixel_da_colore(s.FillColor);
  const i64 larghezza = s.larghezza();
  const i64 riga_da = std::max<i64>(t, 0), riga_a = std::min<i64>(b, s.altezza());
  for (i64 y = riga_da; y < riga_a; ++y) {
    uint32_t* riga = s.riga(int(y));
    if (y == t || y == b - 1) {
      riempi_tratto(riga, l, r, larghezza, penna);
    } else {
      riempi_tratto(riga, l + 1, r - 1, larghezza, pennello);
      if (l >= 0 && l < larghezza) riga[l] = penna;
      if (r - 1 >= 0 && r - 1 < larghezza) riga[r - 1] = penna;
    }
  }
  s.segna_modificata(l, t, r, b);
  return 1;
}

namespace {

// Pixel columns [da, a] of row y of the ellipse inscribed in [l, r) x [t, b): the pixels
// whose centres lie inside it; a row of the box never comes out empty (the pixel or two
// nearest the centre line), so the figure touches all four sides.
void riga_ellisse(i64 y, i64 l, i64 t, i64 r, i64 b, i64& da, i64& a) {
  if (y < t || y >= b) {
    da = 1;
    a = 0;
    return;
  }
  const double cx = (double(l) + double(r)) / 2.0;
  const double cy = (double(t) + double(b)) / 2.0;
  const double rx = (double(r) - double(l)) / 2.0;
  const double ry = (double(b) - double(t)) / 2.0;
  const double u = (double(y) + 0.5 - cy) / ry;
  const double mezza = rx * std::sqrt(std::max(0.0, 1.0 - u * u));
  da = i64(std::ceil(cx - mezza - 0.5));
  a = i64(std::floor(cx + mezza - 0.5));
  if (da > a) {
    da = i64(std::ceil(cx - 1.0));
    a = i64(std::floor(cx));
  }
}

}  // namespace

int Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  if (hdc == nullptr) return 0;
  registra(tipo_chiamata_gdi::ellisse, "Ellipse", hdc, RECT{left, top, right, bottom});
  Superficie& s = *hdc;
  const i64 l = std::min(left, right), r = std::max(left, right);
  const i64 t = std::min(top, bottom), b = std::max(top, bottom);
  if (r - l < 1 || b - t < 1 || s.vuota()) return 1;
  const uint32_t penna = pixel_da_colore(s.ForeColor);
  const uint32_t pennello = pixel_da_colore(s.FillColor);
  const i64 larghezza = s.larghezza();
  const i64 riga_da = std::max<i64>(t, 0), riga_a = std::min<i64>(b, s.altezza());
  if (riga_da >= riga_a) return 1;
  i64 sopra_da, sopra_a, qui_da, qui_a, sotto_da, sotto_a;
  riga_ellisse(riga_da - 1, l, t, r, b, sopra_da, sopra_a);
  riga_ellisse(riga_da, l, t, r, b, qui_da, qui_a);
  for (i64 y = riga_da; y < riga_a; ++y) {
    riga_ellisse(y + 1, l, t, r, b, sotto_da, sotto_a);
    // Inside pixels are those whose four neighbours are in the figure too; the rest of the
    // row is the outline.
    const i64 dentro_da = std::max({qui_da + 1, sopra_da, sotto_da});
    const i64 dentro_a = std::min({qui_a - 1, sopra_a, sotto_a});
    uint32_t* riga = s.riga(int(y));
    if (dentro_da > dentro_a) {
      riempi_tratto(riga, qui_da, qui_a + 1, larghezza, penna);
    } else {
      riempi_tratto(riga, qui_da, dentro_da, larghezza, penna);
      riempi_tratto(riga, dentro_da, dentro_a + 1, larghezza, pennello);
      riempi_tratto(riga, dentro_a + 1, qui_a + 1, larghezza, penna);
    }
    sopra_da = qui_da;
    sopra_a = qui_a;
    qui_da = sotto_da;
    qui_a = sotto_a;
  }
  s.segna_modificata(l, t, r, b);
  return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colore) {
  if (registro_gdi != nullptr && hdc != nullptr) {
    registra(tipo_chiamata_gdi::pixel, "SetPixel", hdc, RECT{x, y, x, y});
    registro_gdi->back().penna = colore;
  }
  if (hdc == nullptr || x < 0 || y < 0 || x >= hdc->larghezza() || y >= hdc->altezza()) return -1;
  hdc->riga(y)[x] = pixel_da_colore(colore);
  hdc->segna_modificata(x, y, x + 1, y + 1);
  return colore & 0xffffff;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  if (hdc == nullptr || x < 0 || y < 0 || x >= hdc->larghezza() || y >= hdc->altezza()) return CLR_INVALID;
  return colore_da_pixel(hdc->riga(y)[x]);
}

namespace {

// Moves scan lines between a surface and a 32-bit DIB buffer of capacita bytes.
int trasferisci(Superficie* s, uint32_t inizio, uint32_t righe, uint8_t* dati, size_t capacita,
                const BITMAPINFOHEADER* bmi, bool leggi) {
  if (s == nullptr || bmi == nullptr || dati == nullptr) return 0;
  if (bmi->biSize < 40 || bmi->biBitCount != 32 || bmi->biCompression != BI_RGB || bmi->biWidth <= 0 ||
      bmi->biHeight == 0)
    return 0;
  const i64 larghezza = bmi->biWidth;
  const i64 altezza = std::llabs(i64(bmi->biHeight));
  const bool dal_basso = bmi->biHeight > 0;
  const i64 passo = larghezza * 4;
  if (i64(inizio) >= altezza) return 0;
  i64 n = std::min<i64>(i64(righe), altezza - i64(inizio));
  n = std::min<i64>(n, i64(capacita / size_t(passo)));
  const i64 colonne = std::min<i64>(larghezza, s->larghezza());
  int trasferite = 0;
  i64 y_min = INT64_MAX, y_max = INT64_MIN;
  for (i64 i = 0; i < n; ++i) {
    const i64 scansione = i64(inizio) + i;
    const i64 y = dal_basso ? altezza - 1 - scansione : scansione;
    if (y < 0 || y >= s->altezza()) continue;
    y_min = std::min(y_min, y);
    y_max = std::max(y_max, y);
    uint8_t* byte = dati + size_t(i * passo);
    uint32_t* riga = s->riga(int(y));
    if (leggi) {
      for (i64 x = 0; x < colonne; ++x) {
        const uint32_t p = riga[x];
        byte[4 * x] = uint8_t(p);
        byte[4 * x + 1] = uint8_t(p >> 8);
        byte[4 * x + 2] = uint8_t(p >> 16);
        byte[4 * x + 3] = 0;
      }
    } else {
      for (i64 x = 0; x < colonne; ++x)
        riga[x] = alfa | uint32_t(byte[4 * x + 2]) << 16 | uint32_t(byte[4 * x + 1]) << 8 | byte[4 * x];
    }
    ++trasferite;
  }
  if (!leggi && trasferite > 0) s->segna_modificata(0, y_min, colonne, y_max + 1);
  return trasferite;
}

}  // namespace

int GetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, void* dati, BITMAPINFOHEADER* bmi,
              uint32_t uso) {
  Superficie* s = immagine != nullptr ? immagine : hdc;
  if (s == nullptr || bmi == nullptr) return 0;
  if (dati == nullptr) {
    // Only the size of the picture is asked for.
    bmi->biWidth = s->larghezza();
    bmi->biHeight = s->altezza();
    bmi->biPlanes = 1;
    if (bmi->biBitCount == 0) bmi->biBitCount = 32;
    bmi->biCompression = BI_RGB;
    bmi->biSizeImage = s->larghezza() * s->altezza() * 4;
    return s->altezza();
  }
  return trasferisci(s, inizio, righe, static_cast<uint8_t*>(dati), std::numeric_limits<size_t>::max(), bmi, true);
}

int GetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, void* dati, BITMAPINFO* bmi, uint32_t uso) {
  return GetDIBits(hdc, immagine, inizio, righe, dati, bmi ? &bmi->bmiHeader : nullptr, uso);
}

int GetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, std::span<uint8_t> dati,
              BITMAPINFOHEADER* bmi, uint32_t uso) {
  return trasferisci(immagine != nullptr ? immagine : hdc, inizio, righe, dati.data(), dati.size(), bmi, true);
}

int SetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, const void* dati,
              const BITMAPINFOHEADER* bmi, uint32_t uso) {
  return trasferisci(immagine != nullptr ? immagine : hdc, inizio, righe,
                     const_cast<uint8_t*>(static_cast<const uint8_t*>(dati)), std::numeric_limits<size_t>::max(),
                     bmi, false);
}

int SetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, const void* dati, const BITMAPINFO* bmi,
              uint32_t uso) {
  return SetDIBits(hdc, immagine, inizio, righe, dati, bmi ? &bmi->bmiHeader : nullptr, uso);
}

int SetDIBits(HDC hdc, HBITMAP immagine, uint32_t inizio, uint32_t righe, std::span<const uint8_t> dati,
              const BITMAPINFOHEADER* bmi, uint32_t uso) {
  return trasferisci(immagine != nullptr ? immagine : hdc, inizio, righe, const_cast<uint8_t*>(dati.data()),
                     dati.size(), bmi, false);
}

void prepara_testo(const std::string& nome, double punti, bool grassetto, bool corsivo, std::string_view testo) {
  if (!applicazione_grafica()) return;
  maschera_testo(trova_carattere(nome, punti, grassetto, corsivo), testo);
}

bool testo_pronto(const std::string& nome, double punti, bool grassetto, bool corsivo, std::string_view testo) {
  const Carattere* carattere = carattere_pronto(nome, punti, grassetto, corsivo);
  if (carattere == nullptr) return false;
  const CacheTesti& cache = cache_testi();
  return cache.maschere.find(chiave_testo(*carattere, testo)) != cache.maschere.end();
}

TestiPronti stato_testi_pronti() { return {cache_testi().maschere.size(), cache_testi().byte}; }

int DrawTextA(HDC hdc, const std::string& testo, int n, RECT* riquadro, uint32_t formato) {
  if (registro_gdi != nullptr && riquadro != nullptr && (formato & DT_CALCRECT) == 0)
    registra(tipo_chiamata_gdi::testo, "DrawTextA", hdc, *riquadro, n < 0 ? testo : testo.substr(0, size_t(std::max(n, 0))), formato);
  if (hdc == nullptr || riquadro == nullptr || !applicazione_grafica()) return 0;
  const size_t lunghezza = n < 0 ? testo.size() : std::min(testo.size(), size_t(n));
  const Carattere& carattere = trova_carattere(hdc->FontName, hdc->FontSize, hdc->FontBold, hdc->FontItalic);

  // The lines: one when DT_SINGLELINE (line breaks are not drawn), else split at CR LF, CR or LF.
  // They are kept as pieces of one buffer that keeps its room from call to call.
  struct Linea {
    size_t da, n;
  };
  thread_local std::string caratteri;
  thread_local std::vector<Linea> pezzi;
  caratteri.clear();
  pezzi.clear();
  pezzi.push_back({0, 0});
  const bool singola = (formato & DT_SINGLELINE) != 0;
  for (size_t i = 0; i < lunghezza; ++i) {
    const char c = testo[i];
    if (c == '\r' || c == '\n') {
      if (!singola) {
        pezzi.push_back({caratteri.size(), 0});
        if (c == '\r' && i + 1 < lunghezza && testo[i + 1] == '\n') ++i;
      }
      continue;
    }
    caratteri.push_back(c);
    ++pezzi.back().n;
  }
  struct Linee {
    const std::string& c;
    const std::vector<Linea>& p;
    struct iteratore {
      const Linee* l;
      size_t i;
      std::string_view operator*() const { return std::string_view(l->c).substr(l->p[i].da, l->p[i].n); }
      iteratore& operator++() {
        ++i;
        return *this;
      }
      bool operator!=(const iteratore& o) const { return i != o.i; }
    };
    iteratore begin() const { return {this, 0}; }
    iteratore end() const { return {this, p.size()}; }
    size_t size() const { return p.size(); }
  } linee{caratteri, pezzi};

  const int altezza_linea = carattere.altezza;
  const i64 altezza_testo = i64(altezza_linea) * i64(linee.size());
  const i64 sinistra = riquadro->Left, destra = riquadro->Right;
  const i64 alto = riquadro->Top, basso = riquadro->Bottom;
  i64 y = alto;
  if (singola) {
    if (formato & DT_BOTTOM) y = basso - altezza_testo;
    else if (formato & DT_VCENTER) y = alto + (basso - alto - altezza_testo) / 2;
  }
  const int risultato = int(std::clamp<i64>(y - alto + altezza_testo, INT32_MIN, INT32_MAX));
  if (formato & DT_CALCRECT) {
    int massima = 0;
    for (const std::string_view linea : linee) massima = std::max(massima, maschera_testo(carattere, linea).avanzamento);
    riquadro->Right = int32_t(std::clamp<i64>(sinistra + massima, INT32_MIN, INT32_MAX));
    riquadro->Bottom = int32_t(std::clamp<i64>(alto + altezza_testo, INT32_MIN, INT32_MAX));
    return int(std::min<i64>(altezza_testo, INT32_MAX));
  }
  Superficie& s = *hdc;
  if (s.vuota() || lunghezza == 0) return risultato;
  i64 cl = 0, ct = 0, cr = s.larghezza(), cb = s.altezza();
  if (!(formato & DT_NOCLIP)) {
    cl = std::max(cl, sinistra);
    ct = std::max(ct, alto);
    cr = std::min(cr, destra);
    cb = std::min(cb, basso);
  }
  if (cl >= cr || ct >= cb) return risultato;
  const uint32_t colore = pixel_da_colore(s.ForeColor);
  bool disegnato = false;
  i64 zl = INT64_MAX, zt = INT64_MAX, zr = INT64_MIN, zb = INT64_MIN;  // the masks' box
  for (const std::string_view linea : linee) {
    // Lines that cannot reach the visible band are not laid out at all.
    if (!linea.empty() && y + 2 * altezza_linea > ct && y - altezza_linea < cb) {
      const Maschera& m = maschera_testo(carattere, linea);
      i64 x = sinistra;
      if (formato & DT_CENTER) x = sinistra + (destra - sinistra - m.avanzamento) / 2;
      else if (formato & DT_RIGHT) x = destra - m.avanzamento;
      fondi_maschera(s, m, x, y, colore, cl, ct, cr, cb);
      zl = std::min(zl, x + m.dx);
      zt = std::min(zt, y + m.dy);
      zr = std::max(zr, x + m.dx + m.w);
      zb = std::max(zb, y + m.dy + m.h);
      disegnato = true;
    }
    y += altezza_linea;
  }
  if (disegnato) s.segna_modificata(std::max(zl, cl), std::max(zt, ct), std::min(zr, cr), std::min(zb, cb));
  return risultato;
}

int GetDeviceCaps(HDC hdc, int indice) {
  int larghezza = hdc != nullptr ? hdc->larghezza() : 0;
  int altezza = hdc != nullptr ? hdc->altezza() : 0;
  if (applicazione_grafica()) {
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
      larghezza = schermo->geometry().width();
      altezza = schermo->geometry().height();
    }
  }
  switch (indice) {
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return larghezza;
    case VERTRES: return altezza;
    case HORZSIZE: return int(std::lround(larghezza * 25.4 / 96.0));
    case VERTSIZE: return int(std::lround(altezza * 25.4 / 96.0));
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

}  // namespace vardomix
