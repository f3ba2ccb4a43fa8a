/*
 * Paints the parts of a light signal on the scene canvas, each from a centre and a scale rx in
 * pixels: round or square heads, the arrow plate and the rappel plate with its bars. Plate and
 * lamp colours depend on the shared distanza_segnale, which has to be set before a part is drawn.
 * The station routine uses the same parts to repeat the departure signal in a fixed inset: it sets
 * that distance, stacks the parts downwards, and borrows the projection variables for the signal's
 * remaining features before putting them back.
 */
#include "scenery/track/teste_segnali.h"

#include <cmath>

#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/aspetti_segnali.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

void colori(int32_t penna, int32_t riempimento) {
  penna_scena(penna);
  riempimento_scena(riempimento);
}

// Plates are shaded by distance and by tunnel, where every non-zero galleria counts as 1; lamps go
// through luce instead, which applies fog alone.
int32_t piastra(int32_t colore, int32_t galleria) {
  return calcola_colore_distanza(colore, distanza_segnale, galleria != 0 ? 1 : 0, 1.0);
}

int32_t luce(int32_t colore) { return applica_nebbia(colore, CLng(distanza_segnale)); }

// Lit while the tenths of the computer clock's second, modulo 16, are above 8.
bool fase_lampeggio() { return Mod(Int(Timer() * 10), 16) > 8; }

// Arrow vertices P0…P6 as offsets from the plate's lower-left corner, by the plate's half size.
struct forma_freccia {
  double sopra;  // the row applies for half sizes above this
  int8_t p[7][2];
};
// Rows must stay in descending order of sopra, since the first one below the half size is taken:
// 9.5 passes over 12.1, 11.2 and 10.0 and uses 8.8. The negative last row ends the search.
constexpr forma_freccia forme_freccia[] = {
    {12.1, {{3, -4}, {3, -14}, {6, -11}, {17, -22}, {21, -18}, {10, -7}, {13, -4}}},
    {11.2, {{3, -4}, {3, -13}, {6, -10}, {16, -20}, {19, -17}, {9, -7}, {12, -4}}},
    {10.0, {{2, -3}, {2, -11}, {5, -8}, {14, -17}, {16, -15}, {7, -6}, {10, -3}}},
    {8.8, {{2, -3}, {2, -9}, {4, -7}, {12, -15}, {14, -13}, {6, -5}, {8, -3}}},
    {7.8, {{2, -3}, {2, -8}, {4, -6}, {11, -13}, {12, -12}, {5, -5}, {7, -3}}},
    {6.8, {{2, -3}, {2, -6}, {3, -5}, {9, -11}, {10, -10}, {4, -4}, {5, -3}}},
    {5.8, {{2, -3}, {2, -6}, {3, -5}, {8, -10}, {9, -9}, {4, -4}, {5, -3}}},
    {4.8, {{1, -2}, {1, -5}, {2, -4}, {7, -9}, {7, -8}, {3, -4}, {4, -2}}},
    {4.1, {{1, -2}, {1, -4}, {2, -3}, {6, -7}, {6, -7}, {2, -3}, {3, -2}}},
    {3.8, {{1, -2}, {1, -4}, {2, -3}, {5, -6}, {5, -6}, {2, -3}, {3, -2}}},
    {-1.0, {{1, -2}, {1, -2}, {1, -2}, {1, -2}, {1, -2}, {1, -2}, {1, -2}}},
};

}  // namespace

void disegna_disco(double x, double y, double rx, int32_t aspetto, int32_t galleria, int32_t vela) {
  if (aspetto == 0 || tela_scena == nullptr) return;
  const int32_t r = CLng(0.525 * rx);
  // Large heads are made slightly narrower than tall: rx = 40 gives r = 21 and e = 0.9, so around
  // x = 100 the box runs from 80 to 120, 40 wide and 42 high.
  const double e = r >= 12 ? (0.525 * rx - 12) / 10 : 0;
  const int32_t L = CLng(x - r + e), T = CLng(y - r), R = CLng(x + r - e), B = CLng(y + r);
  const int32_t b = r < 8 ? 1 : CLng(0.15 * r);
  // The lamp's inset is 58% of r, 9 for r = 15. The small cases keep the lamp 4 pixels across for
  // r = 2, 3 and 4, where a plain percentage would shrink it to 2 at r = 3.
  const int32_t a = r == 4 ? 2 : r == 3 ? 1 : r < 3 ? 0 : CLng(0.58 * r);
  const int32_t bordo = piastra(colore_segnale_vela_parte_bianca, galleria);
  const int32_t faccia = piastra(colore_segnale_vela_parte_nera, galleria);
  auto forma = [vela](int32_t l, int32_t t, int32_t rr, int32_t bb) {
    if (vela != 0)
      risultato_api = Rectangle(tela_scena, std::max(2, l), std::max(0, t), rr, bb);
    else
      risultato_api = Ellipse(tela_scena, l, t, rr, bb);
  };
  // In the open, large heads are two nested fills, those with r from 3 to 8 one shape with a
  // border pen, and smaller ones the lamp alone. In a tunnel the plate is a dark disc without
  // border, whatever vela says.
  if (galleria == 0) {
    if (r >= 9) {
      colori(bordo, bordo);
      forma(L, T, R, B);
      colori(faccia, faccia);
      forma(L + b, T + b, R - b, B - b);
    } else if (r >= 3) {
      colori(bordo, faccia);
      forma(L, T, R, B);
    }
  } else if (r > 3) {
    colori(faccia, faccia);
    risultato_api = Ellipse(tela_scena, L + b, T + b, R - b, B - b);
  }
  int32_t lampada = faccia;
  // A flashing lamp in its dark phase keeps the face colour. Aspects 5 and 6 are lit for 7 tenths
  // of a second in 16; aspect 7 is the reverse of 6, lit for the other 9.
  switch (aspetto) {
    case 2: lampada = luce(colore_segnale_luce_rossa); break;
    case 3: lampada = luce(colore_segnale_luce_gialla); break;
    case 4: lampada = luce(colore_segnale_luce_verde); break;
    case 5: if (fase_lampeggio()) lampada = luce(colore_segnale_luce_gialla); break;
    case 6: if (fase_lampeggio()) lampada = luce(colore_segnale_luce_verde); break;
    case 7: if (!fase_lampeggio()) lampada = luce(colore_segnale_luce_verde); break;
    default: break;
  }
  colori(lampada, lampada);
  risultato_api = Ellipse(tela_scena, L + a, T + a, R - a, B - a);
}

void disegna_freccia(double x, double y, double rx, int32_t accesa) {
  if (tela_scena == nullptr) return;
  const double s = 0.525 * rx;
  const int32_t L = CLng(x - s), T = CLng(y - s), R = CLng(x + s), B = CLng(y + s);
  const int32_t fondo = piastra(colore_segnale_vela_parte_nera, 0);
  colori(fondo, fondo);
  risultato_api = Rectangle(tela_scena, std::max(2, L), std::max(0, T), R, B);
  // Below this size the plate stays empty. The negated test also stops a NaN, which would satisfy
  // no row and run the search past the table's end.
  if (!(s >= 2)) return;
  const int32_t freccia = accesa >= 1 ? luce(colore_segnale_freccia_accesa)
                                      : piastra(colore_segnale_freccia_spenta, 0);
  const forma_freccia* f = &forme_freccia[0];
  while (!(s > f->sopra)) ++f;
  std::array<POINTAPI, 8> p{};
  for (size_t k = 0; k < 7; ++k) p[k] = {L + f->p[k][0], B + f->p[k][1]};
  // In the last row the seven points coincide, so the eighth turns them into a diagonal stroke:
  // with s = 3 and centre (100, 100) it runs from (98, 101) to (101, 98).
  p[7] = f->sopra < 0 ? POINTAPI{CLng(L + 1 + s), CLng(B - 2 - s)} : p[0];
  colori(freccia, freccia);
  risultato_api = Polygon(tela_scena, p.data(), 8);
}

void disegna_rappel(double x, double y, double rx, int32_t codice, int32_t galleria) {
  if (tela_scena == nullptr) return;
  const double s = 0.4 * rx;
  const double d = s > 11 ? (0.525 * rx - 12) / 7 : 0;
  const int32_t L = CLng(x - s + d), T = CLng(y - s), R = CLng(x + s - d), B = CLng(y + s);
  if (galleria == 0)
    colori(piastra(colore_segnale_rappel_bordo, 0), piastra(colore_segnale_rappel_fondo, 0));
  else {
    const int32_t c = piastra(colore_segnale_rappel_fondo_galleria, galleria);
    colori(c, c);
  }
  risultato_api = Rectangle(tela_scena, std::max(2, L), std::max(2, T), R, B);
  if (codice == 0 || !(rx >= 1.5)) return;
  const int32_t barra = luce(colore_segnale_rappel_luce);
  colori(barra, barra);
  const int32_t sx = CLng(std::max(2.0, L + 0.2 * s)), dx = CLng(R - 0.2 * s);
  // Bar limits are in half sizes from the plate's top, the plate being 2 s high, widened by 0.3
  // pixel each way. With T = 50 and s = 10, code 1 gives one bar from 58 to 62, code 2 two bars,
  // 53 to 57 and 63 to 67.
  auto striscia = [&](double da, double a) {
    risultato_api = Rectangle(tela_scena, sx, CLng(std::max(2.0, T + da * s - 0.3)), dx, CLng(T + a * s + 0.3));
  };
  if (codice == 1) striscia(0.8, 1.2);
  if (codice == 2) {
    striscia(0.3, 0.7);
    striscia(1.3, 1.7);
  }
}

posizione_riquadro_segnale posizione_ripetizione_segnale() {
  return {posizione_ridisegna_segnale.x, posizione_ridisegna_segnale.y};
}

void ripeti_segnale_stazione() {
  if (stazione_corrente <= 0 || stazione_corrente >= numero_stazioni_scenario || tela_scena == nullptr) return;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
  const double P = posizione_treno;
  if (!(Form1.disegna_segnale_.Checked() || (velocita_treno <= 0.2 && st.fine - P <= 70))) return;
  distanza_segnale = 6;
  // senza_segnale_partenza, di_testa
  if (st.caratteristica_3 != 0 || st.caratteristica_2 != 0 || std::abs(velocita_treno) >= 8) return;
  // posa_cartelli_nome: the station is announced from its end, the inset from anywhere in it.
  if (st.caratteristica_1 != 1 && st.centro >= P + 30) return;
  // With the box unticked this leaves a standing train more than 49 and up to 70 m before fine:
  // for fine = 1000, from 930 to just short of 951.
  if (st.fine - P <= 49) return;
  const posizione_riquadro_segnale q = posizione_ripetizione_segnale();
  colori(colore_riquadro_copia_segnale_bordo, colore_riquadro_copia_segnale_fondo);
  risultato_api = Rectangle(tela_scena, q.x, q.y + scostamento_vista, q.x + 46, 366);

  // Saved here and restored at the end, as the inset overwrites them; a return added in between
  // would leave later drawing with the inset's position and scale.
  const double px = proiezione_x, py = proiezione_y, pl = proiezione_larghezza;
  const double x = q.x + 24;
  double y = q.y + scostamento_vista + 50;
  constexpr double u = 29;
  proiezione_x = x;
  proiezione_y = y;
  proiezione_larghezza = u;
  int32_t g = 0;
  if (st.binario_laterale == 1) {
    g = 1;
    if (freccia_segnale_partenza_1 > 0) {
      // Aspect 2 is red, so the signal counts as closed when the first head is red and the second
      // is absent, dark or red too; the arrow is then unlit. The rappel test below is the exact
      // opposite.
      const bool chiuso = luce_partenza(1, 1) == 2 && luce_partenza(1, 2) <= 2;
      disegna_freccia(x, y - 31.9, u, chiuso ? 0 : 1);
    }
  } else if (st.binario_laterale == 0) {
    g = 2;
  }
  if (g != 0) {
    const int32_t vela = g == 1 ? vela_segnale_partenza_1 : 0;
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t a = luce_partenza(g, k);
      // An absent head takes no room: y moves down 1.02 u, nearly one head's height, just after a
      // head is drawn, so the stack has no gaps.
      if (a > 0) {
        disegna_disco(x, y, u, a, 0, vela);
        y += 1.02 * u;
      }
    }
    if (st.binari[static_cast<size_t>(g)][4] != 0) {
      y -= 0.1 * u;
      const bool via_libera = luce_partenza(g, 1) != 2 || luce_partenza(g, 2) > 2;
      disegna_rappel(x, y, u, via_libera ? luce_partenza(g, 4) : 0, 0);
      y += 0.89 * u;
    }
    // Brings y back to just under the last part: 0.57 u below the centre of a head whose half
    // height is 0.525 u, or 0.44 u below that of a rappel plate with half height 0.4 u.
    y -= 0.45 * u;
    proiezione_x = x;
    proiezione_y = y;
    proiezione_larghezza = u;
    int32_t sezione = CLng(st.centro / 50.0) + g;
    int16_t a1 = luce_partenza(g, 1), a2 = luce_partenza(g, 2);
    disegna_segnale_partenza_altre_caratteristiche(sezione, a1, a2);
  }
  proiezione_x = px;
  proiezione_y = py;
  proiezione_larghezza = pl;
}

}  // namespace vardomix
