/*
 * Draws one cab-signalling board as layers: diamond, optional stripes, inner field, lettering and
 * optional bar. Each layer covers part of the one before, so their order decides what stays
 * visible. The position comes either from values a signal left in shared state or from a
 * projection made here, and both ways end with the shared cursor at the top of the diamond. All
 * sizes then follow from the pixels per metre at that point.
 */
#include "scenery/signals/cartello_rs.h"

#include <algorithm>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

void disegna_cartello_rs(int32_t n, int32_t k) {
  if (tela_scena == nullptr) return;
  const int32_t p1 = oggetto_tratto(n, k).parametri[1];
  const int32_t t = tratto_linea(n).galleria != 0 ? 1 : 0;
  const double d = distanza_oggetto - 41;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, t, 1); };
  const int32_t bianco = colore(t != 0 ? colore_cartello_rs_bianco_galleria : colore_cartello_rs_bianco);
  const int32_t nero = colore(t != 0 ? colore_cartello_rs_nero_galleria : colore_cartello_rs_nero);

  double x = 0, y = 0;
  // A nonzero segnale_proiezione_y means that a signal has left its cursor to hang the board on. A
  // stale value would put the board on the wrong post, so it has to be 0 when the section has no
  // signal.
  if (segnale_proiezione_y != 0) {
    proiezione_y = segnale_proiezione_y;
    proiezione_x = segnale_proiezione_x;
    proiezione_larghezza = segnale_proiezione_larghezza;
    x = proiezione_x;
    y = proiezione_y;
  } else {
    proietta_punto(50 * n - 41, 2.0 + t, 4.2 - t / 3.0, -1);
    const double W = proiezione_larghezza, H = proiezione_altezza_ridotta;
    x = proiezione_x - 5.75 * W + 0.7 * W;
    y = proiezione_y + 2.1 * H;
    proiezione_x = x;
    proiezione_y = y;
    if (t == 0) {
      const int32_t c = colore(colore_cartello_rs_palo);
      penna_scena(c);
      riempimento_scena(c);
      const double mezzo = std::max(1.0, 0.06 * W);
      Rectangle(tela_scena, R(std::max(0.0, R(x) - mezzo)), R(std::max(0.0, y + 0.2 * W)), R(R(x) + mezzo),
                R(y + 3.65 * H));
    }
  }
  const double W = proiezione_larghezza;

  // The diamond.
  const int32_t s = static_cast<int32_t>(Int(0.52 * W));
  const POINTAPI P0{R(x), R(y)}, P1{P0.x + s, P0.y + s}, P2{P0.x, P0.y + 2 * s}, P3{P0.x - s, P1.y};
  penna_scena(bianco);
  riempimento_scena(nero);
  punti_poligono[0] = P0;
  punti_poligono[1] = P1;
  punti_poligono[2] = P2;
  punti_poligono[3] = P3;
  Polygon(tela_scena, punti_poligono.data(), 4);

  const double q = (P0.x - P3.x) / 7.0;
  // An odd parameter adds six bands, three in each direction, running from an upper edge to the
  // opposite lower one. They cover the sevenths 1–2, 3–4 and 5–6 of the edge: with W = 54, s is 28
  // and q is 4, so the bands lie at 4–8, 12–16 and 20–24 pixels.
  if (Mod(p1, 2) == 1) {
    size_t i = 0;
    for (int j = 0; j < 3; ++j) {
      for (int verso : {-1, 1}) {
        const double a = 2 * j + 2, b = 2 * j + 1;
        const double ax = P0.x + verso * a * q, ay = P0.y + a * q, bx = P0.x + verso * b * q, by = P0.y + b * q;
        const double sx = -verso * s;
        punti_poligono[i++] = {R(ax), R(ay)};
        punti_poligono[i++] = {R(bx), R(by)};
        punti_poligono[i++] = {R(bx + sx), R(by + s)};
        punti_poligono[i++] = {R(ax + sx), R(ay + s)};
      }
    }
    for (size_t v = 0; v < 6; ++v) vertici_poligoni[v] = 4;
    penna_scena(bianco);
    riempimento_scena(bianco);
    PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), 6);
  }

  // Inner field, covering the middle of the stripes.
  const int32_t e = static_cast<int32_t>(W < 11 ? Int(0.25 * W) : (W < 14.5 ? Int(0.19 * W) : Int(0.14 * W)));
  punti_poligono[0] = {P0.x, P0.y + e};
  punti_poligono[1] = {P1.x - e, P1.y};
  punti_poligono[2] = {P2.x, P2.y - e};
  punti_poligono[3] = {P3.x + e, P3.y};
  penna_scena(bianco);
  riempimento_scena(bianco);
  Polygon(tela_scena, punti_poligono.data(), 4);

  segnali::scrivi(p1 <= 3 ? "COD" : "NC", P3.x + 1, P0.y, P1.x, P2.y + 1, std::max(1, R(W / 5)), true, nero,
                  segnali::formato_centrato);

  // Drawn after the lettering so that it crosses it. The bar spans the sevenths 3 to 4 of two
  // opposite edges, pulled inward by E; up to 21.4 pixels per metre a single line replaces it.
  if (W > 11 && (p1 == 2 || p1 == 3)) {
    const double E = 0.048 * W;
    const POINTAPI B0{R(P0.x + 4 * q - E), R(P0.y + 4 * q + E)}, B1{R(P0.x + 3 * q - E), R(P0.y + 3 * q + E)},
        B2{R(P3.x + 3 * q + E), R(P3.y + 3 * q - E)}, B3{R(P3.x + 4 * q + E), R(P3.y + 4 * q - E)};
    penna_scena(nero);
    riempimento_scena(nero);
    if (W > 21.4) {
      const POINTAPI barra[4] = {B0, B1, B2, B3};
      Polygon(tela_scena, barra, 4);
    } else {
      const POINTAPI linea[2] = {B1, B2};
      Polyline(tela_scena, linea, 2);
    }
  }
}

}  // namespace vardomix
