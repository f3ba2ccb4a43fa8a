/*
 * Draws the three kinds of level-crossing signal with GDI shapes whose sizes are multiples of the
 * projected scale, W across and H down. Each painter projects its point, shifts x to the signal's
 * side, then paints from back to front: post, black or framed plate, coloured inset, lamps or
 * letters, and the number plate. The projection globals and the polygon buffer are shared scratch
 * space, so values are copied out of the former at once and the latter is painted before it is
 * refilled. In a tunnel section the posts are left out and other colours are chosen.
 */
#include "scenery/signals/segnali_pl.h"

#include <algorithm>
#include <string>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/track/garitta.h"
#include "scenery/track/riempimenti.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

namespace {

// Returned as a number rather than a bool because callers also use it in arithmetic, as in 4.2 - t
// / 3.0.
int32_t galleria_di(double sezione) { return tratto_linea(sezione).galleria != 0 ? 1 : 0; }

// The "nPL" plate below a signal whose head is at x, with its top at y0.
void tabella_numero_pl(int32_t n, double x, double y0, double W, double H, int32_t t, bool scritta_galleria, double d) {
  // A single crossing gets no plate; a count of 2 yields the text "2PL".
  if (n < 2) return;
  const int32_t sx = R(x - 0.58 * W), alto = R(y0), dx = R(x + 0.58 * W), basso = R(alto + 0.47 * H);
  segnali::rettangolo_tavola(
      sx, alto, dx, basso,
      calcola_colore_distanza(t != 0 ? colore_segnale_pl_tabella_indicazione_pl_bordo_galleria
                                     : colore_segnale_pl_tabella_indicazione_pl_bordo,
                              d, t, 1),
      calcola_colore_distanza(t != 0 ? colore_segnale_pl_tabella_indicazione_pl_fondo_galleria
                                     : colore_segnale_pl_tabella_indicazione_pl_fondo,
                              d, t, 1));
  // The tunnel letter colour needs both the tunnel and the caller's consent: the two protection
  // signals pass false and keep the open-air colour, the warning signal passes true.
  const int32_t scritta = t != 0 && scritta_galleria ? colore_segnale_pl_tabella_indicazione_pl_scritta_galleria
                                                     : colore_segnale_pl_tabella_indicazione_pl_scritta;
  segnali::scrivi(std::to_string(n) + "PL", sx, alto, dx, basso, std::max(1, R(W / 2.8)), true,
                  calcola_colore_distanza(scritta, d, t, 1), segnali::formato_centrato);
}

// Pen and fill share one colour, so the shape shows no separate outline.
void pieno(int32_t colore) {
  penna_scena(colore);
  riempimento_scena(colore);
}

// A post from the head down to the ground as a filled rectangle.
void palo(double x, double y, double W, double H, double alto, double larghezza, int32_t colore, int32_t bordo) {
  // x is the signal's centre line and alto the start of the post below y, in units of H; the foot
  // is always at 5.75 H.
  penna_scena(bordo);
  riempimento_scena(colore);
  const int32_t sx = R(x - 0.1 * W);
  // The right edge is measured from the unclamped sx, so a post cut by the left border keeps its
  // place: sx = −5 with a width of 8 is drawn from 0 to 3. The minimum width of 1 keeps a distant
  // post from vanishing.
  Rectangle(tela_scena, std::max(0, sx), std::max(0, R(y + alto * H)), R(sx + std::max(1.0, larghezza * W)),
            R(y + 5.75 * H));
}

}  // namespace

// Paints a black panel whose yellow corner squares leave a black cross between them, then the lamp
// on top. Without a canvas it returns before touching the projection globals.
void disegna_segnale_protezione_pl_senza_barriere(int32_t n, int32_t k) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto& o = oggetto_tratto(n, k);
  const int32_t crossings = o.parametri[1], lampeggiante = o.parametri[2];
  // The signal stands at metre 50 n − 40, which is 10 m past 50 (n − 1), and the tunnel flag is
  // read with n − 1.
  const int32_t t = galleria_di(n - 1);
  proietta_punto(50 * n - 40, 2.0, 4.2 - t / 3.0, -1);
  const double W = proiezione_larghezza, H = proiezione_altezza_ridotta;
  const double x = proiezione_x - (5.75 - t / 3.0) * W, y = proiezione_y;
  proiezione_x = x;
  // Takes off the same 40 m as the projected metre above, so colours fade with the signal's own
  // distance.
  const double d = distanza_oggetto - 40;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, t, 1); };
  if (t == 0)
    palo(x, y, W, H, 0, 0.2, colore(colore_segnale_protezione_pl_senza_barriere_palo),
         colore(colore_segnale_protezione_pl_senza_barriere_palo_bordo));
  // Panel with four yellow corner squares.
  const int32_t L = R(x - 0.7 * W), T = R(y), Rt = R(x + 0.7 * W), B = R(y + 1.6 * H);
  pieno(colore(t != 0 ? colore_segnale_protezione_pl_senza_barriere_nero_galleria
                      : colore_segnale_protezione_pl_senza_barriere_nero));
  punti_poligono[0] = {L, T};
  punti_poligono[1] = {Rt, T};
  punti_poligono[2] = {Rt, B};
  punti_poligono[3] = {L, B};
  Polygon(tela_scena, punti_poligono.data(), 4);
  // The inset is at least one pixel, so a black rim survives at small scales.
  const double a = std::max(0.05 * W, 1.0), b = std::max(0.05 * H, 1.0);
  // With W = 20 and x = 100 the panel runs from 86 to 114, and the squares cover 87 to 95 and 105
  // to 113, leaving a black gap of 10 pixels.
  const int32_t xs1 = R(L + a), xs2 = R(L + 0.45 * W), xd1 = R(Rt - 0.45 * W), xd2 = R(Rt - a);
  const int32_t ya1 = R(T + b), ya2 = R(T + 0.55 * H), yb1 = R(B - 0.55 * H), yb2 = R(B - b);
  const int32_t quadrati[4][4] = {{xs1, xs2, ya1, ya2}, {xd1, xd2, ya1, ya2}, {xs1, xs2, yb1, yb2}, {xd1, xd2, yb1, yb2}};
  // Rows hold left, right, top, bottom. Square q fills points 4q to 4q + 3, going round its
  // corners, because proc_traversine_segmenti takes groups of four points and the number of
  // groups. The panel must already be painted, as this overwrites its corners.
  for (int q = 0; q < 4; ++q) {
    const auto& r = quadrati[q];
    punti_poligono[size_t(4 * q)] = {r[0], r[2]};
    punti_poligono[size_t(4 * q + 1)] = {r[1], r[2]};
    punti_poligono[size_t(4 * q + 2)] = {r[1], r[3]};
    punti_poligono[size_t(4 * q + 3)] = {r[0], r[3]};
  }
  pieno(colore(t != 0 ? colore_segnale_protezione_pl_senza_barriere_giallo_galleria
                      : colore_segnale_protezione_pl_senza_barriere_giallo));
  proc_traversine_segmenti(punti_poligono, 4);
  // The lamp.
  if (distanza_disegno < 200) {
    const double cx = x, cy = y + 0.8 * W;
    // The extra pixel on each side keeps the disc visible when 0.2 W is close to nothing.
    const int32_t l = R(cx - 0.2 * W - 1), tt = R(cy - 0.2 * H - 1), r = R(cx + 0.2 * W + 1), bb = R(cy + 0.2 * H + 1);
    // A lit lamp shows out to 200 m, but an unlit one is painted under 83 m only; in between, the
    // dark phase leaves the bare panel. The lit colour goes through applica_nebbia alone, without
    // the tunnel flag.
    if (lampeggiante != 0 && segnali::fase_pl_accesa()) {
      penna_scena(applica_nebbia(colore_segnale_protezione_pl_senza_barriere_luce_bordo, R(d)));
      riempimento_scena(applica_nebbia(colore_segnale_protezione_pl_senza_barriere_luce, R(d)));
      Ellipse(tela_scena, l, tt, r, bb);
    } else if (distanza_disegno < 83) {
      pieno(colore(t != 0 ? colore_segnale_protezione_pl_senza_barriere_luce_spenta_galleria
                          : colore_segnale_protezione_pl_senza_barriere_luce_spenta));
      Ellipse(tela_scena, l, tt, r, bb);
    }
  }
  tabella_numero_pl(crossings, x, y + 1.8 * H, W, H, t, false, d);
}

// Paints a black triangle, point upwards, with a yellow one inside it. "PL" is written on the
// yellow when the row drawn is nearer than 130 m.
void disegna_segnale_attenzione_pl_senza_barriere(int32_t n, int32_t k) {
  if (tela_scena == nullptr) return;
  const int32_t crossings = oggetto_tratto(n, k).parametri[1];
  const int32_t t = galleria_di(n);
  proietta_punto(50 * n - 40, 2.0 + t, 4.2 - t / 3.0, -1);
  const double W = proiezione_larghezza, H = proiezione_altezza_ridotta;
  const double x = proiezione_x - 5.75 * W, y = proiezione_y;
  proiezione_x = x;
  const double d = distanza_oggetto - 40;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, t, 1); };
  // The post starts 0.2 H below the tip, where the triangle is already about 0.11 W wide on each
  // side and covers the post's left edge at 0.1 W; starting at the tip would let its corners stick
  // out.
  if (t == 0)
    palo(x, y, W, H, 0.2, 0.15, colore(colore_segnale_attenzione_pl_senza_barriere_palo),
         colore(colore_segnale_attenzione_pl_senza_barriere_palo_bordo));
  const POINTAPI A{R(x), R(y)}, Bp{R(x + 0.8 * W), R(y + 1.4 * H)}, C{R(x - 0.8 * W), Bp.y};
  pieno(colore(t != 0 ? colore_segnale_attenzione_pl_senza_barriere_nero_galleria
                      : colore_segnale_attenzione_pl_senza_barriere_nero));
  punti_poligono[0] = A;
  punti_poligono[1] = Bp;
  punti_poligono[2] = C;
  Polygon(tela_scena, punti_poligono.data(), 3);
  const POINTAPI cima{A.x, R(A.y + std::max(0.2 * H, 1.0))};
  const int32_t yb = R(Bp.y - std::max(0.1 * H, 1.0));
  const POINTAPI bd{R(Bp.x - std::max(0.2 * W, 1.0)), yb}, bs{R(C.x + std::max(0.2 * W, 1.0)), yb};
  // The tip is entered twice so that the triangle fills one group of four points for
  // proc_traversine_segmenti.
  punti_poligono[0] = cima;
  punti_poligono[1] = cima;
  punti_poligono[2] = bd;
  punti_poligono[3] = bs;
  pieno(colore(t != 0 ? colore_segnale_attenzione_pl_senza_barriere_giallo_galleria
                      : colore_segnale_attenzione_pl_senza_barriere_giallo));
  proc_traversine_segmenti(punti_poligono, 1);
  tabella_numero_pl(crossings, x, y + 1.8 * H, W, H, t, true, d);
  if (distanza_disegno < 130) {
    const int32_t scritta = t != 0 ? colore_segnale_pl_tabella_indicazione_pl_scritta_galleria
                                   : colore_segnale_pl_tabella_indicazione_pl_scritta;
    segnali::scrivi("PL", R(0.1 * W + bs.x), R(0.55 * H + cima.y), bd.x, bs.y, std::max(1, R(W / 2.8)), true,
                    colore(scritta), segnali::formato_centrato);
  }
}

// Unlike the two painters above, this one takes its metre, tunnel flag and side from the caller.
// aspetto selects which lamps light, and values other than 2, 3 and 4 leave them all dark.
void disegna_segnale_protezione_propria_pl(int32_t metro, int32_t galleria, int16_t aspetto, int32_t forma,
                                           int32_t lato, int32_t n) {
  if (tela_scena == nullptr) return;
  const int32_t t = galleria;
  proietta_punto(metro, lato == 0 ? 2.0 : 1.85, 4.2 - t / 3.0, -1);
  const double W = proiezione_larghezza, H = proiezione_altezza_ridotta;
  // In a tunnel both sides move half of W to the left: the left-hand signal goes from 5.75 to 6.25
  // W out, the right-hand one from 5.75 to 5.25 W.
  const double x = lato == 0 ? proiezione_x - (5.75 + t / 2.0) * W : proiezione_x + (5.75 - t / 2.0) * W;
  const double y = proiezione_y;
  const double d = distanza_oggetto - 40;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, t, 1); };
  if (t == 0) {
    riempimento_scena(calcola_colore_distanza(colore_segnale_protezione_propria_pl_palo, d, 0, 2));
    penna_scena(calcola_colore_distanza(colore_segnale_protezione_propria_pl_palo_bordo, d, 0, 2));
    disegna_palo_segnale(x - Int(0.1 * W), y, 0.2 * W, 5.75 * H, 0, 0);
  }
  // The plate: a seven-point outline, a frame fading in from 130 m, the body inside it.
  const int32_t L = R(x - 0.6 * W), Rt = R(x + 0.6 * W), B = R(y + 1.3 * H);
  POINTAPI P[7] = {{R(x - 0.2 * W), R(y)}, {R(x + 0.2 * W), R(y)}, {Rt, R(y + 0.75 * H)}, {Rt, R(y + 1.2 * H)},
                   {L, 0}, {L, 0}, {}};
  // The left corners copy the heights of the right ones, which keeps the plate symmetric after
  // rounding. For forma 2 the shoulders rise to the top edge, turning the outline into a
  // rectangle.
  P[4].y = P[3].y;
  P[5].y = P[2].y;
  if (forma == 2) {
    P[2].y = P[1].y;
    P[5].y = P[0].y;
  }
  P[6] = P[0];
  const int32_t fondo = t != 0 ? colore_segnale_protezione_propria_pl_vela_fondo_galleria
                               : colore_segnale_protezione_propria_pl_vela_fondo;
  const int32_t cornice = t != 0 ? colore_segnale_protezione_propria_pl_vela_cornice_galleria
                                 : colore_segnale_protezione_propria_pl_vela_cornice;
  if (distanza_oggetto < 130) {
    // The mixing factor is 0 at 130 m, 0.5 at 105 m and 1 at 80 m, and goes on growing nearer than
    // that.
    pieno(colore(mescola_colori(fondo, cornice, (130 - distanza_oggetto) * 0.02)));
    Polygon(tela_scena, P, 7);
  }
  const double a = std::max(0.05 * W, 1.0), b = std::max(0.05 * H, 1.0);
  POINTAPI Q[7];
  Q[0] = {R(P[0].x + a), R(P[0].y + b)};
  Q[1] = {R(P[1].x - a), Q[0].y};
  Q[2] = {R(P[2].x - a), R(P[2].y + b)};
  Q[3] = {Q[2].x, R(P[3].y - b)};
  Q[4] = {R(P[4].x + a), Q[3].y};
  Q[5] = {Q[4].x, R(P[5].y + b)};
  if (forma == 2) Q[2].y = Q[5].y = Q[0].y;
  Q[6] = Q[0];
  pieno(colore(fondo));
  Polygon(tela_scena, Q, 7);
  // Lamps: a row of three (red or yellow) and a column of two (green).
  const int32_t spenta = colore(t != 0 ? colore_segnale_protezione_propria_pl_luce_spenta_galleria
                                       : colore_segnale_protezione_propria_pl_luce_spenta);
  // In a tunnel the rim has the same colour as the unlit lamp, so no ring shows.
  const int32_t spenta_bordo = colore(t != 0 ? colore_segnale_protezione_propria_pl_luce_spenta_galleria
                                             : colore_segnale_protezione_propria_pl_luce_spenta_bordo);
  auto tinta = [&](bool accesa, int32_t luce) {
    if (accesa) {
      pieno(applica_nebbia(luce, R(d)));
    } else {
      penna_scena(spenta_bordo);
      riempimento_scena(spenta);
    }
  };
  // Replaces the ellipse when its box is one pixel wide. It reads the current fill colour, so
  // tinta must run first.
  auto due_pixel = [&](int32_t l, int32_t y1) {
    SetPixel(tela_scena, l + 1, y1, tela_scena->FillColor);
    SetPixel(tela_scena, l, y1, tela_scena->FillColor);
  };
  const bool fila = aspetto == 2 || aspetto == 3;
  for (int j = 0; j < 3; ++j) {
    const int32_t basso = R(B - 0.2 * H), alto = R(basso - 0.25 * H);
    // With L = 100 and W = 40 the lamps start at 106, 119 and 132, each 10 pixels wide, on a plate
    // ending near 148.
    const int32_t l = R(j * 0.33 * W + 0.15 * W + L), r = R(0.25 * W + l);
    tinta(fila, aspetto == 2 ? colore_segnale_protezione_propria_pl_luce_rossa
                             : colore_segnale_protezione_propria_pl_luce_gialla);
    if (r - l == 1) due_pixel(l, alto);
    else Ellipse(tela_scena, l, alto, r, basso);
  }
  for (int j = 0; j < 2; ++j) {
    // y1 is the lower edge and y2 the upper one, and j = 1 is the upper lamp of the column.
    const int32_t y1 = R(B - 0.52 * H - j * 0.33 * W), y2 = R(y1 - 0.25 * H);
    const int32_t l = R(0.48 * W + L), r = R(0.25 * W + l);
    tinta(aspetto == 4, colore_segnale_protezione_propria_pl_luce_verde);
    if (r - l == 1) {
      // At this size an unlit green lamp is skipped, whereas the row's lamps are painted even when
      // dark.
      if (aspetto == 4) due_pixel(l, y1);
    } else {
      Ellipse(tela_scena, l, y1, r, y2);
    }
  }
  // Handed back through the globals: disegna_segnale saves them after drawing the left-hand
  // signal. The extra 0.5 H moves the anchor past the number plate, which is 0.47 H tall.
  proiezione_x = x;
  proiezione_y = y + 1.4 * W;
  if (n >= 2) {
    tabella_numero_pl(n, x, proiezione_y, W, H, t, false, d);
    proiezione_y += 0.5 * H;
  }
}

}  // namespace vardomix
