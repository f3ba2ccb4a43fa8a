#include "view/nebbia.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

int32_t altezza_tela() {
  return altezza_scena + scostamento_vista;
}

void intestazione_tela() {
  const int32_t H = altezza_tela();
  intestazione_bitmap = BITMAPINFOHEADER{};
  intestazione_bitmap.biWidth = 600;
  intestazione_bitmap.biHeight = H;
  intestazione_bitmap.biSizeImage = std::abs(H) * 2400;
}

// A block of canvas rows for blending: `righe` rows whose row 0 is the canvas row `basso`
// (the lowest) and row r the canvas row basso − r. Rows outside the canvas are not read,
// not blended and not written.
struct blocco_righe {
  int32_t basso;
  int32_t righe;
  int32_t prima = 0;    // first row of the block inside the canvas
  int32_t ultima = -1;  // last row inside the canvas

  uint8_t* riga(int32_t r) { return riga_pixel.data() + size_t(r - prima) * 2400; }

  bool leggi() {
    const int32_t H = altezza_tela();
    if (tela_scena == nullptr || righe <= 0) return false;
    // Canvas row y is scan line H − 1 − y.
    prima = std::max(0, basso - (H - 1));
    ultima = std::min(righe - 1, basso);
    if (ultima < prima) return false;
    const int32_t n = ultima - prima + 1;
    if (riga_pixel.size() < size_t(n) * 2400) riga_pixel.resize(size_t(std::max(n, 110)) * 2400);
    intestazione_tela();
    const uint32_t linea = static_cast<uint32_t>(H - 1 - (basso - prima));
    return GetDIBits(tela_scena, tela_scena, linea, uint32_t(n), std::span<uint8_t>(riga_pixel),
                     &intestazione_bitmap, DIB_RGB_COLORS) == n;
  }
  void scrivi() {
    const int32_t H = altezza_tela();
    const int32_t n = ultima - prima + 1;
    const uint32_t linea = static_cast<uint32_t>(H - 1 - (basso - prima));
    risultato_api = SetDIBits(tela_scena, tela_scena, linea, uint32_t(n),
                              std::span<const uint8_t>(riga_pixel), &intestazione_bitmap, DIB_RGB_COLORS);
  }
};

void canali_nebbia(double c[3]) {  // blue, green, red
  c[0] = blu_di(colore_nebbia);
  c[1] = verde_di(colore_nebbia);
  c[2] = rosso_di(colore_nebbia);
}

// A pixel blended `u` parts in `m` towards the fog. Most of a band's pixels lie wholly outside
// it (u = 0, the pixel as it is) or wholly inside (u = m, the fog's own colour): those are
// written without the arithmetic, which gives the same bytes.
inline void mescola(uint8_t* p, const double nebbia[3], double u, int32_t m) {
  if (u <= 0) return;
  if (u >= m) {
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(nebbia[c]);
    return;
  }
  const double w = u / m;
  for (int c = 0; c < 3; ++c) p[c] = CByte(p[c] * (1 - w) + nebbia[c] * w);
}

void rettangolo_nebbia(int32_t sinistra, int32_t alto, int32_t destra, int32_t basso) {
  penna_scena(colore_nebbia);
  riempimento_scena(colore_nebbia);
  risultato_api = Rectangle(tela_scena, sinistra, alto, destra, basso);
}

}  // namespace

void disegna_nebbia_lontana() {
  const double P = posizione_treno;
  proietta_punto_rapido(static_cast<int32_t>(Int(posizione_oggetto_nebbia + 250)), 2, 4.2, -1);
  const double y = proiezione_y, r = proiezione_altezza_ridotta;
  const int32_t h1 = std::min(110, CLng(61 * r));
  const int32_t h2 = CLng(std::max(16.0, 90 * r));
  altezza_banda_nebbia_bassa = h1;
  altezza_banda_nebbia_alta = h2;

  // The fog value: unchanged within 30 m, moving towards 205 the farther the bank is.
  const double d = posizione_oggetto_nebbia - P;
  int32_t L = lunghezza_oggetto_nebbia;
  if (d > 30) {
    const double e = d - 30;
    if (lunghezza_oggetto_nebbia > 200)
      L = std::min(CLng(std::max(205.0, 550 - e)), lunghezza_oggetto_nebbia);
    else
      L = std::max(CLng(std::min(205.0, e)), lunghezza_oggetto_nebbia);
  }
  // A value below 20 would have no threshold; it counts as 20, the thinnest fog.
  soglia_nebbia = CLng(5.75 * r + y - std::pow(std::max(0, L - 20), 0.3) / 0.064 + 74.2);
  rettangolo_testo = {0, CLng(y - 200 * r + 59), 600, soglia_nebbia};
  const RECT& q = rettangolo_testo;
  rettangolo_nebbia(std::max(0, q.Left), std::max(0, q.Top), q.Right, q.Bottom);

  double nebbia[3];
  canali_nebbia(nebbia);
  // Below the solid band.
  {
    const int32_t m = CLng(h1 * 80.0 / 110);
    profondita_banda_nebbia = m;
    blocco_righe b{soglia_nebbia + h1 - 1, h1};
    if (m > 0 && b.leggi()) {
      // The band's profile in rows, the same for every row: worked out once per column.
      std::array<double, 600> profilo;
      for (size_t i = 0; i < 600; ++i) profilo[i] = profilo_nebbia_vista[i] * h1 / 110.0;
      for (int32_t rr = b.prima; rr <= b.ultima; ++rr) {
        uint8_t* p = b.riga(rr);
        for (size_t i = 0; i < 600; ++i, p += 4) {
          mescola(p, nebbia, std::clamp(rr - profilo[i], 0.0, double(m)), m);
        }
      }
      b.scrivi();
    }
  }
  // Above it, shaped by the panorama's profile.
  if (q.Top >= 2) {
    const int32_t m = CLng(h2 * 0.7);
    profondita_banda_nebbia = m;
    blocco_righe b{q.Top - 1, std::min(h2, q.Top)};  // row r of the band is canvas row top − 1 − r
    if (m > 0 && b.leggi()) {
      // The panorama's profile under each column, in rows: the same for every row.
      std::array<double, 600> profilo;
      for (int i = 0; i < 600; ++i) {
        const int32_t colonna = std::clamp(Mod(double(scostamento_sfondo) + 3300 + i, 3300), 0, 3299);
        profilo[size_t(i)] = profilo_nebbia_panorama[size_t(colonna)] * h2 / 110.0;
      }
      for (int32_t rr = b.prima; rr <= b.ultima; ++rr) {
        uint8_t* p = b.riga(rr);
        for (size_t i = 0; i < 600; ++i, p += 4) {
          mescola(p, nebbia, std::clamp(profilo[i] + (m - rr), 0.0, double(m)), m);
        }
      }
      b.scrivi();
    }
  }
}

void disegna_nebbia() {
  const double F = intensita_nebbia;
  const double x = posizione_treno;

  if (F != 0 || nebbia_residua <= 0) {
    if (F > 0) posizione_oggetto_nebbia = 0;  // weather fog hides any bank
    if (posizione_oggetto_nebbia > 0) {
      disegna_nebbia_lontana();
      distanza_nebbia = posizione_oggetto_nebbia - x + lunghezza_oggetto_nebbia;
      if (nebbia_residua == 0) return;
    }
  }

  double& R = nebbia_residua;
  if (F != 0) {
    R = 325;
    distanza_nebbia = F;
    nebbia_minima = CLng(F);
  } else if (R <= 0) {
    R = 0;
    distanza_nebbia = 0;
    return;
  } else {
    // The fog left behind thins out with the distance travelled, twice as fast below 160.
    const double m = passo_tempo * velocita_treno;
    R -= m * (400 - R) * 0.005;
    distanza_nebbia += 3 * m;
    if (R < 160) {
      R -= m * (400 - R) * 0.005;
      distanza_nebbia += 3 * m;
    }
    if (R <= 0) {
      R = 0;
      distanza_nebbia = 0;
      return;
    }
    R = std::min(R, 325.0);
    distanza_nebbia = std::max(std::min(distanza_nebbia, 500.0), double(nebbia_minima));
  }

  int32_t s = CLng(270 - std::pow(std::max(23.0, F) - 20, 0.3) / 0.064);
  if (F > 450)
    s = 191;
  else if (F > 400)
    s = 192;
  else if (F > 350)
    s = 193;
  else if (F > 300)
    s = 194;
  else if (F > 250)
    s = 195;
  else if (F > 200)
    s = 196;
  if (F == 0) s = std::min(soglia_nebbia_ultima, CLng(R - 75));
  if (F > 0) soglia_nebbia_ultima = s;
  soglia_nebbia = s;

  rettangolo_nebbia(0, 0, 601, s);

  // The gradient: row r of the band lies s + 109 − r rows below the top, so it runs from
  // clear at its bottom to nearly solid at the threshold.
  const int32_t n = std::min(110, s + 110);
  blocco_righe b{s + 109, n};
  if (!b.leggi()) return;
  double nebbia[3];
  canali_nebbia(nebbia);
  const int32_t fog[3] = {int32_t(nebbia[0]), int32_t(nebbia[1]), int32_t(nebbia[2])};
  for (int32_t r = b.prima; r <= b.ultima; ++r) {
    uint8_t* p = b.riga(r);
    for (int j = 0; j < 600; ++j, p += 4) {
      const int32_t w = std::clamp(r - int32_t(profilo_nebbia_vista[size_t(j)]), 0, 80);
      const int32_t g = w * 256 / 80;
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * (256 - g) + g * fog[c]) / 256);
    }
  }
  b.scrivi();
}

}  // namespace vardomix
