/*
 * Draws a portal pole spanning both tracks: a frame of two legs and a beam, its lattice, two
 * hangers, and the arms that hold the contact wires. The whole drawing is placed from the current
 * projection and scostamento_curva_paloni, so the caller has to project the pole and set
 * distanza_disegno and distanza_oggetto first. Parts are painted in order from the frame to the
 * insulators and footings, later ones covering earlier ones. Detail drops out with distance, at
 * limits between 65 and 400.
 */
#include "scenery/track/palone2.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenery/track/stato_track.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Pen and fill get the same faded colour, so filled shapes show no separate outline, and both stay
// selected until the next call.
void colore(int32_t c) {
  const int32_t f = calcola_colore_distanza(c, distanza_oggetto, 0, 1);
  penna_scena(f);
  riempimento_scena(f);
}

using punti_t = std::array<POINTAPI, 13>;

// One-pixel thickening passes beyond this many add nothing a real portal needs (about 20 at
// the nearest pole); the bound keeps a degenerate projection from stalling the frame.
constexpr int32_t passate_massime = 64;

void polilinea(const POINTAPI* p, int n) { Polyline(tela_scena, p, n); }

}  // namespace

void palone2() {
  const double X = proiezione_x, Y = proiezione_y, W = proiezione_larghezza, A = proiezione_altezza;
  const double R = proiezione_altezza_ridotta;
  const double S = scostamento_curva_paloni;
  const int32_t d = distanza_disegno;
  auto r = [](double v) { return arrotonda_pixel(v); };
  // Turns an offset across the tracks, in units of W from X, into a pixel column.
  auto fx = [&](double f) { return arrotonda_pixel(X + f * W); };

  // These two shared columns are set before any distance test, so they are updated at every
  // distance.
  tavola_x = r(X - 0.17 * W);
  palo_tavola_x = r(X + 13.02 * W);
  colore(colore_palone2_struttura);

  // The legs are 0.65 W wide, with xL and xR their outer sides and xLi and xRi their inner ones.
  // The clear opening between them is 12.53 W.
  const int32_t xL = r(X - 0.25 * W), xLi = r(xL + 0.65 * W);
  const int32_t xR = r(X + 13.58 * W), xRi = r(xR - 0.65 * W);
  const int32_t yT = r(Y - 0.25 * R), yU = r(yT + 0.65 * R);
  const int32_t yB = r(Y + 7.25 * A), yF = r(yB + 0.6 * R);

  // Runs up the left leg, across the top, down the right leg with its tapered foot, then back
  // along the inner edge. The first four points alone give the outer outline, which is what is
  // drawn beyond 249.
  const punti_t contorno{{{xL, yB},
                          {xL, yT},
                          {xR, yT},
                          {xR, yB},
                          {r(xR - 0.22 * W), yF},
                          {r(xR - 0.4 * W), yF},
                          {xRi, yB},
                          {xRi, yU},
                          {xLi, yU},
                          {xLi, yB},
                          {r(xLi - 0.22 * W), yF},
                          {r(xLi - 0.4 * W), yF},
                          {xL, yB}}};
  polilinea(contorno.data(), d > 249 ? 4 : 13);

  // At W = 50 this gives 4 extra passes; with a very small W it gives none and the frame stays one
  // pixel thick.
  const int32_t passate = std::min(r(0.08 * W), passate_massime);
  for (int32_t i = 1; i <= passate; ++i) {
    punti_t p = contorno;
    // Each pass moves the edges towards the inside of the beam and the feet, so the outer size
    // does not grow. The leg edges join in only below 65.
    p[1].y += i;
    p[2].y += i;
    p[7].y -= i;
    p[8].y -= i;
    p[4].x -= i;
    p[10].x -= i;
    p[5].x += i;
    p[11].x += i;
    if (d < 65) {
      for (size_t k : {0, 1, 6, 7}) p[k].x += i;
      for (size_t k : {2, 3, 8, 9}) p[k].x -= i;
    }
    // The closing point has to follow the moved first point, or the outline would stay open by i
    // pixels.
    p[12] = p[0];
    polilinea(p.data(), 13);
  }

  // Filled plates stiffen the two upper corners, with the inner edge cut diagonally between beam
  // and leg.
  const std::array<POINTAPI, 6> squadra_sx{{{xL, yT}, {r(xL + W), yT}, {r(xL + W), yU}, {xLi, r(yT + W)}, {xL, r(yT + W)}, {xL, yT}}};
  const std::array<POINTAPI, 6> squadra_dx{{{xR, yT}, {xR, r(yT + W)}, {xRi, r(yT + W)}, {r(xR - W), yU}, {r(xR - W), yT}, {xR, yT}}};
  Polygon(tela_scena, squadra_sx.data(), 6);
  Polygon(tela_scena, squadra_dx.data(), 6);

  if (d < 200) {
    // Ten rows leave nine steps, and dividing by 9.1 stops the leg lattice slightly below the
    // beam. Twelve columns leave exactly eleven steps, from one inner leg edge to the other.
    const double s = (yB - yU) / 9.1, s2 = (xRi - xLi) / 11.0;
    // Repeats thicken the lattice by shifting it one pixel at a time: W = 50 gives 3, so four
    // passes with the first one, and W = 10 gives a single pass.
    const int32_t ripetizioni = std::min(r(std::pow(0.04 * W, 1.7)), passate_massime);
    // Four leg zigzags of 10 points and two beam zigzags of 12 make 64, filling the array exactly.
    // The order must match the counts in vertici_palone2.
    std::array<POINTAPI, 64> t{};
    for (int32_t j = 0; j <= ripetizioni; ++j) {
      std::array<int32_t, 10> righe{};
      double v = yB + j;
      for (auto& riga : righe) {
        riga = r(v);
        v -= s;
      }
      std::array<int32_t, 12> colonne{};
      v = xLi + j;
      for (auto& c : colonne) {
        c = r(v);
        v += s2;
      }
      size_t n = 0;
      // Alternates between the two edges from the bottom up. Calling it again with the edges
      // swapped adds the mirrored line, and together they form crosses.
      auto zigzag_montante = [&](int32_t a, int32_t b) {
        for (size_t k = 0; k < 10; ++k) t[n++] = {k % 2 == 0 ? a : b, righe[k]};
      };
      zigzag_montante(xL, xLi);
      zigzag_montante(xLi, xL);
      zigzag_montante(xRi, xR);
      zigzag_montante(xR, xRi);
      for (size_t k = 0; k < 12; ++k) t[n++] = {colonne[k], k % 2 == 0 ? yT : yU};
      for (size_t k = 0; k < 12; ++k) t[n++] = {colonne[k], k % 2 == 0 ? yU : yT};
      PolyPolyline(tela_scena, std::span<const POINTAPI>(t.data(), n), std::span<const int32_t>(vertici_palone2), 6);
    }
  }

  // Hangers: a plate under the beam and a post hanging from it.
  int32_t pL = 0, pR = 0;
  {
    std::array<POINTAPI, 20> g{};
    size_t n = 0;
    for (const double f : {1.1, 10.9}) {
      const int32_t a = fx(f);
      const int32_t b1 = r(a + 1.16 * W), yP = r(yU + 0.17 * W), b2 = r(a + 0.7 * W), yE = r(yT + 3.19 * W);
      const int32_t b3 = r(b2 - 0.17 * W);
      // The starting corner is repeated twice at the end to bring each hanger to ten points,
      // because the counts are the leading ones of the table that also serves the leg zigzags.
      for (const POINTAPI q : {POINTAPI{a, yU}, {b1, yU}, {b1, yP}, {b2, yP}, {b2, yE}, {b3, yE}, {b3, yP}, {a, yP},
                               {a, yU}, {a, yU}})
        g[n++] = q;
      // Keeps the post edge that faces the tracks, the right one of the left post and the left one
      // of the right post. The arms and insulators below start from these columns.
      if (f < 5) pL = b2;
      else pR = b3;
    }
    if (d < 400) PolyPolygon(tela_scena, std::span<const POINTAPI>(g), std::span<const int32_t>(vertici_palone2), 2);
  }

  if (d < 300) {
    const int32_t t = r(Y + 1.45 * R), tl = r(t + 0.1 * R - 0.5);
    const int32_t g = r(Y + 2.78 * R), g2 = r(g + 0.09 * W);
    const int32_t h = r(Y + 2.8 * R), h2 = r(h + 0.07 * W);
    // The sign of the curve offset decides which way the registration arms lean; zero is treated
    // like a negative offset.
    const bool positivo = S > 0;
    // Height of the short tube joining the stay to the sloping arm. It differs with the sign
    // because the two cross its ends at other heights and columns.
    const int32_t k = positivo ? r(Y + 2.19 * R) : r(Y + 2.07 * R);
    const int32_t k2 = r(k + 0.07 * R - 0.5);
    colore(colore_palone2_sostegno_poligonazione);
    // Eight quads of four points fill the 32 places. Both signs must add the same number, as the
    // final call draws a fixed eight.
    std::array<POINTAPI, 32> q{};
    size_t n = 0;
    auto quad = [&](POINTAPI a, POINTAPI b, POINTAPI c, POINTAPI e) {
      q[n++] = a;
      q[n++] = b;
      q[n++] = c;
      q[n++] = e;
    };
    quad({pL, t}, {fx(5.07), t}, {fx(5.07), tl}, {pL, tl});
    quad({pL, g}, {fx(4.27), t}, {r(fx(4.27) - 0.04 * W), tl}, {pL, g2});
    if (positivo) {
      quad({fx(4.43), t}, {fx(5.73), h}, {fx(5.73), h2}, {fx(4.43), tl});
      quad({fx(2.97), k}, {fx(5.45), k}, {fx(5.45), k2}, {fx(2.97), k2});
    } else {
      quad({fx(4.84), t}, {fx(4.84), tl}, {fx(3.23), h2}, {fx(3.23), h});
      quad({fx(3.15), k}, {fx(4.24), k}, {fx(4.24), k2}, {fx(3.15), k2});
    }
    quad({fx(8.11), t}, {pR, t}, {pR, tl}, {fx(8.11), tl});
    quad({fx(9.2), tl}, {r(fx(9.2) - 0.04 * W), t}, {pR, g}, {pR, g2});
    if (positivo) {
      quad({fx(8.61), t}, {fx(9.82), h}, {fx(9.82), h2}, {fx(8.61), tl});
      quad({fx(10.51), k}, {fx(10.51), k2}, {fx(9.03), k2}, {fx(9.03), k});
    } else {
      quad({fx(8.83), t}, {fx(8.83), tl}, {fx(7.31), h2}, {fx(7.31), h});
      quad({fx(10.3), k}, {fx(10.3), k2}, {fx(7.8), k2}, {fx(7.8), k});
    }
    PolyPolygon(tela_scena, std::span<const POINTAPI>(q), std::span<const int32_t>(vertici_poligoni), 8);

    // Steady arms from the registration arm's end to the contact wire, left track first.
    const int32_t wy = r(Y + 2.99 * W);
    // Points from the arm's end back towards the wire: left for a positive offset, right
    // otherwise.
    const double qd = positivo ? -1 : +1;
    for (const auto& [estremo_positivo, estremo_negativo, filo] :
         {std::array<double, 3>{5.73, 3.23, 4.53}, std::array<double, 3>{9.82, 7.31, 8.48}}) {
      colore(colore_palone2_tirante_poligonazione);
      const int32_t ex = fx(positivo ? estremo_positivo : estremo_negativo);
      const POINTAPI E{ex, h2};
      const POINTAPI M{r(ex + qd * 0.36 * W), r(h2 - 0.13 * W)};
      // The wire end moves with the full offset while the arm's end is fixed. With S = 0.2 the
      // left wire is at 4.73 W and the arm ends at 5.73 W, so the steady arm takes up the
      // difference.
      const POINTAPI F{r(X + (S + filo) * W), wy};
      const std::array<POINTAPI, 6> braccio{{E, M, F, {F.x, r(wy - 0.04 * W)}, {M.x, r(M.y - 0.04 * W)}, {ex, r(h2 - 0.04 * W)}}};
      Polygon(tela_scena, braccio.data(), 6);
    }
    // Wire clamps on the top tube, right track first.
    for (const double f : {8.48, 4.53}) {
      // The clamp follows only 0.8 of the offset. Clamping left and top at 0 trims what would
      // start off the canvas.
      const int32_t sinistra = r(X + (0.8 * S + f) * W), alto = r(t - 0.15 * W), destra = r(sinistra + 0.08 * W);
      Rectangle(tela_scena, std::max(sinistra, 0), std::max(alto, 0), destra + 1, t);
    }
    // Insulators on the top tubes and the stays, mirrored about the right post.
    colore(colore_palone2_isolatore);
    std::array<POINTAPI, 16> is{};
    n = 0;
    // The sign turns the same offsets rightwards from the left post and leftwards from the right
    // one. Of the two quads on each side, the first lies flat on the top tube and the second is
    // tilted along the stay.
    for (const int32_t lato : {+1, -1}) {
      const int32_t b = lato > 0 ? pL : pR;
      auto ox = [&](double o) { return r(b + lato * o * W); };
      is[n++] = {ox(0.18), r(t - 0.04 * W)};
      is[n++] = {ox(0.81), r(t - 0.04 * W)};
      is[n++] = {ox(0.81), r(t + 0.11 * W)};
      is[n++] = {ox(0.18), r(t + 0.11 * W)};
      is[n++] = {ox(0.16), r(g - 0.132 * W)};
      is[n++] = {ox(0.782), r(g - 0.499 * W)};
      is[n++] = {ox(0.879), r(g - 0.356 * W)};
      is[n++] = {ox(0.235), r(g + 0.024 * W)};
    }
    PolyPolygon(tela_scena, std::span<const POINTAPI>(is), std::span<const int32_t>(vertici_poligoni), 4);
  }

  if (d > 399) return;
  colore(colore_palone2_base);
  // The footing starts 0.6 W under the leg base, about where the tapered foot ends, and is a
  // little wider than the leg: 0.87 W against 0.65 W.
  const int32_t z = r(yB + 0.6 * W);
  for (const auto& [sinistra, destra] : {std::array<int32_t, 2>{r(xL - 0.12 * W), r(xLi + 0.1 * W)},
                                         std::array<int32_t, 2>{r(xRi - 0.12 * W), r(xR + 0.1 * W)}})
    Rectangle(tela_scena, std::max(sinistra, 0), std::max(z, 0), destra + 1, r(z + 0.4 * W));
}

}  // namespace vardomix
