// Speed-indicator boards: a post with up to three stacked speed panels and an optional striped
// foot panel, one object describing the left-hand and the right-hand board.
#include <array>
#include <string>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/cartelli.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

// Paints from back to front: posts, panels, dividers, stripes, then figures, since later fills
// cover earlier ones. The panel count n must be known first because it sets the height of the
// stack and the length of the posts.
void disegna_indicatori_vmax(int32_t s, int32_t lato, int32_t slot) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const bool destra = lato == 1;
  // The board's metre, 50·s − 42, lies in the section before.
  const bool coperto = tratto_linea(s - 1).galleria != 0;
  if (destra)
    proietta_punto(50 * s - 42, 2.35, 8, 1);
  else
    proietta_punto(50 * s - 42, 1.5, 8, -1);
  // The scales are copied out of the shared projection results, and X is written back, so
  // proiezione_x ends up on the board's left edge. Under cover both boards stand 0.5·W nearer the
  // line.
  const double W = proiezione_larghezza, H = proiezione_altezza;
  const double X = destra ? proiezione_x + (coperto ? 4.7 : 5.2) * W : proiezione_x - (coperto ? 5.5 : 6.0) * W;
  proiezione_x = X;
  const double Y = proiezione_y;

  // Left board: the hundreds of each word; right board: the rest (units of 5 km/h).
  auto valore = [&](int32_t p, int32_t base) { return destra ? Mod(p, base) : p / base; };
  // A first word of 1608 gives 16 · 5 = 80 on the left board and 8 · 5 = 40 on the right. The
  // stripe word splits at 10 instead: 21 means pattern 2 on the left and 1 on the right.
  const int32_t v1 = valore(o.parametri[1], 100) * 5, v2 = valore(o.parametri[2], 100) * 5,
                v3 = valore(o.parametri[3], 100) * 5, strisce = valore(o.parametri[4], 10);
  // The first speed panel counts even when its value is 0, so n runs from 1 to 4 and fits the
  // five-element arrays, whose index 0 stays unused.
  const int32_t n = 1 + (strisce != 0) + (v2 != 0) + (v3 != 0);

  const double d = distanza_oggetto - 40;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, 0, 1); };

  // Foot offset and post length add up to 8·H whatever n is, so the posts end at the same level:
  // with n = 3 the foot lies at 7·H and 1·H of post remains.
  const int32_t piede = R(Y + (6 + n / 3.0) * H);
  const int32_t palo = R((2 - n / 3.0) * H);
  const int32_t y0 = R(piede + 0.1 * H);
  const int32_t x1 = R(X), x2 = R(X + 1.3 * W);

  if (!coperto) {
    penna_scena(colore(colore_cartelli_indicatori_vmax_palo_bordo));
    riempimento_scena(colore(colore_cartelli_indicatori_vmax_palo_fondo));
    const int32_t a = R(x1 + 0.1 * W), b = R(x2 - 0.25 * W);
    const int32_t alto = piede < 0 ? 0 : piede;
    Rectangle(tela_scena, a < 0 ? 0 : a, alto, R(x1 + 0.25 * W), piede + palo);
    Rectangle(tela_scena, b < 0 ? 0 : b, alto, R(x2 - 0.1 * W), piede + palo);
  }

  // Panels from the bottom: index 1..n.
  std::array<int32_t, 5> alto{}, basso{};
  // Tops are measured from y0, so rounding does not build up from panel to panel. A foot is taken
  // from the rounded top below it, which is why the loop must run upwards.
  for (int32_t k = 1; k <= n; ++k) {
    alto[k] = R(y0 - 0.6 * k * H);
    basso[k] = k == 1 ? R(y0 - 0.02 * H) : R(alto[k - 1] - 0.02 * H);
  }
  // The top panel gets 0.15·H more for its larger figure. Raising it after the loop moves no other
  // edge, since no foot depends on alto[n].
  alto[n] = R(alto[n] - 0.15 * H);

  auto quadrilatero = [](size_t i, int32_t sx, int32_t su, int32_t dx, int32_t giu) {
    punti_poligono[i] = {sx, giu};
    punti_poligono[i + 1] = {sx, su};
    punti_poligono[i + 2] = {dx, su};
    punti_poligono[i + 3] = {dx, giu};
  };
  for (int32_t k = 1; k <= n; ++k) {
    quadrilatero(4 * static_cast<size_t>(k - 1), x1, alto[k], x2, basso[k]);
    vertici_poligoni[static_cast<size_t>(k - 1)] = 4;
  }
  if (coperto) {
    const int32_t c = colore(colore_cartelli_indicatori_vmax_fondo_galleria);
    penna_scena(c);
    riempimento_scena(c);
  } else {
    penna_scena(colore(colore_cartelli_indicatori_vmax_bordo));
    riempimento_scena(colore(colore_cartelli_indicatori_vmax_fondo));
  }
  PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), n);

  if (!coperto && n >= 2) {
    // A divider fills the slit between the top of panel k and the foot of panel k + 1. The point
    // buffer can be reused because the panels are already painted, and the vertex counts still
    // hold 4 from them.
    for (int32_t k = 1; k < n; ++k) {
      const size_t i = 4 * static_cast<size_t>(k - 1);
      punti_poligono[i] = {x1, alto[k]};
      punti_poligono[i + 1] = {x1, basso[k + 1]};
      punti_poligono[i + 2] = {x2, basso[k + 1]};
      punti_poligono[i + 3] = {x2, alto[k]};
    }
    const int32_t c = colore(colore_cartelli_indicatori_vmax_riga_divisione_cartelli);
    penna_scena(c);
    riempimento_scena(c);
    PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), n - 1);
  }

  // Self-lit in a tunnel: only fog dims the stripes and figures there.
  auto chiaro = [&](int32_t aperto, int32_t galleria) {
    return coperto ? applica_nebbia(galleria, R(d)) : colore(aperto);
  };
  if (strisce != 0) {
    const int32_t c = chiaro(colore_cartelli_indicatori_vmax_riga_bianca, colore_cartelli_indicatori_vmax_riga_bianca_galleria);
    penna_scena(c);
    riempimento_scena(c);
    const double w = x2 - x1, h = basso[1] - alto[1];
    const double t = alto[1], b = basso[1];
    // Pattern 1 is a single band that wraps round the upper right and lower left corners, hence
    // six points. Other non-zero patterns give two parallel bands.
    if (strisce == 1) {
      const POINTAPI fascia[6] = {{R(x2 - 0.09 * w), R(t)}, {x2, R(t)},           {x2, R(t + 0.09 * h)},
                                  {R(x1 + 0.09 * w), R(b)}, {x1, R(b)},           {x1, R(b - 0.09 * h)}};
      Polygon(tela_scena, fascia, 6);
    } else {
      punti_poligono[0] = {x1, R(b - 0.25 * h)};
      punti_poligono[1] = {x1, R(b - 0.4 * h)};
      punti_poligono[2] = {R(x2 - 0.35 * w), R(t)};
      punti_poligono[3] = {R(x2 - 0.19 * w), R(t)};
      punti_poligono[4] = {R(x1 + 0.35 * w), R(b)};
      punti_poligono[5] = {x2, R(t + 0.4 * h)};
      punti_poligono[6] = {x2, R(t + 0.25 * h)};
      punti_poligono[7] = {R(x1 + 0.19 * w), R(b)};
      vertici_poligoni[0] = vertici_poligoni[1] = 4;
      PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), 2);
    }
  }

  const int32_t scritta = chiaro(colore_cartelli_indicatori_vmax_scritte, colore_cartelli_indicatori_vmax_scritte_galleria);
  int32_t pannello = n;
  segnali::scrivi(std::to_string(v1), x1, alto[pannello], x2, basso[pannello], segnali::dimensione_carattere(H / 2.9),
                  false, scritta, segnali::formato_centrato);
  // A zero value is skipped without using up a panel, so v3 moves up: with v2 = 0, v3 = 60 and
  // stripes, n is 3, v1 takes panel 3, v3 panel 2 and the stripes keep panel 1.
  for (int32_t v : {v2, v3}) {
    if (v == 0) continue;
    --pannello;
    segnali::scrivi(std::to_string(v), x1, alto[pannello], x2, basso[pannello], segnali::dimensione_carattere(H / 3.9),
                    false, scritta, segnali::formato_centrato);
  }
}

}  // namespace vardomix
