/*
 * Turns one row of station track bed into screen points and stores them in shared outline buffers.
 * The three entry points at the end differ only in the schema they hand to riga, which takes the
 * track offsets from offsets_stazione7, anchors the row on the screen and then places rails,
 * sleepers, ballast, ground, platforms and boxes. Outlines grow over successive calls, from the
 * farthest row towards the train, so the pair counts, the end states and the first-row flag carry
 * over between rows and have to be back at 0 before a new frame. The rows' heights must already be
 * in punti_rotaie, because only x is worked out for the track bed.
 */
#include "scenery/stations/righe_stazioni_7_460.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "view/proiezione.h"
#include "view/righe_stazione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// s7 takes the short eases and the other two the long ones; s460 alone does without the tracks C,
// D and E.
enum class schema { s7, s760, s460 };

// An index outside the scenario's stations falls back to record 0, so the returned reference is
// always to an element selected by a checked index.
tipo_stazione& stazione_in_corso() {
  const int32_t i = stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  return scenario.stazioni[static_cast<size_t>(i)];
}

// Appends the pair (P, Q): P at 100 − n, Q at 99 + n. A full buffer takes no more pairs.
void aggiungi(std::array<POINTAPI, 200>& b, int32_t& n, POINTAPI P, POINTAPI Q) {
  if (n < 0 || n >= 100) return;
  // Pairs grow outwards from the middle, so the used points stay one unbroken run of 2n that goes
  // along one side and returns along the other: the first call fills 99 and 100, the second adds
  // 98 and 101. Callers rely on this: element 100 remains the Q of the farthest pair, 100 − n and
  // 99 + n are the latest P and Q.
  ++n;
  b[static_cast<size_t>(100 - n)] = P;
  b[static_cast<size_t>(99 + n)] = Q;
}

// Lift of a platform end at metre M between this row and the nearer one; none for the far rows.
double q_fine(double M, double k, int32_t r, int32_t fino_a) {
  return r <= fino_a ? 0 : correzione_fine_marciapiede(M, k, r);
}

}  // namespace

// Runs from 0 at d = 0 to 1 at d = L, with 0.5 halfway. d must not be negative, since a negative
// base with a fractional exponent gives NaN; callers use it only below L.
double addolcimento_estremi_stazione(double d, double L) { return std::pow(d / L, 2 - 2 * d / L); }
// Same end values as the ease above but slower to rise: halfway it gives 0.5^1.5, about 0.35.
double addolcimento_binari_esterni(double d, double L) { return std::pow(d / L, 2 - d / L); }

// With t the train's metres past the start, t = 63 still gives 82 and t = 64 gives 79; from there
// the end moves along with the train.
int32_t fine_vicina_box_1() {
  const int32_t t = posizione_treno_intera - stazione_in_corso().inizio;
  return t <= 63 ? 82 : t + 15;
}
int32_t fine_vicina_box_2() {
  const int32_t t = posizione_treno_intera - stazione_in_corso().inizio;
  return t <= 77 ? 115 : t + 35;
}

// Each further track is built on the one inside it, so in mid-station the offsets are a = −2500, b
// = −6800, c3 = −16600, c4 = −20600 and c5 = −32600. Where a row lies within the ease length of
// both ends, the far-end ease is assigned last and wins.
void offsets_stazione7(double dI, double dF, bool prima_riga, bool lungo, offsets_stazione7_460& o) {
  const double La = lungo ? 160 : 80, Lb = lungo ? 120 : 50;
  const double e1 = lungo ? 50 : 0;
  auto e = addolcimento_estremi_stazione;
  auto g = addolcimento_binari_esterni;
  double di = dI + e1, df = dF + e1;
  o.a = -2500;
  // With the short eases, 40 m past the start is half of 80, so a is −1250.
  if (di < La) o.a = -2500 * e(di, La);
  if (df < La) o.a = -2500 * e(df, La);
  o.di = di, o.df = df;
  if (prima_riga) {
    o.b = o.c3 = o.c4 = o.c5 = 0;
    return;
  }
  o.b = -6800;
  if (di < Lb) o.b = -6800 * e(di, Lb);
  if (df < Lb) o.b = -6800 * e(df, Lb);
  // The 50 m extension serves A and B only; C, D and E below branch off at plain distances from
  // the ends.
  di -= e1, df -= e1;
  o.di = di, o.df = df;
  // C leaves B 31 m inside either end and is fully out at 81 m. At 56 m with the short eases the
  // ease is 0.35, so c3 is about −6800 − 3465 = −10265. Nearer the end it coincides with B, which
  // keeps the outlines continuous.
  if (di >= 31 && df >= 31) {
    o.c3 = o.b - 9800;
    if (di < 81) o.c3 = o.b - 9800 * g(di - 31, 50);
    if (df < 81) o.c3 = o.b - 9800 * g(df - 31, 50);
  } else {
    o.c3 = o.b;
  }
  if (di >= 65 && df >= 65) {
    o.c4 = o.c3 - 4000;
    if (di < 90) o.c4 = o.c3 - 4000 * g(di - 65, 25);
    if (df < 90) o.c4 = o.c3 - 4000 * g(df - 65, 25);
  } else {
    o.c4 = o.c3;
  }
  if (di >= 82 && df >= 82) {
    o.c5 = o.c4 - 12000;
    if (di < 117) o.c5 = o.c4 - 12000 * g(di - 82, 35);
    if (df < 117) o.c5 = o.c4 - 12000 * g(df - 82, 35);
  } else {
    o.c5 = o.c4;
  }
}

namespace {

void riga(schema k, int32_t& ir, int32_t& is) {
  tipo_stazione& S = stazione_in_corso();
  const int32_t r = riga_corrente;
  // Each outline has 170 points: the left edge runs forwards from 0 and the right edge backwards
  // from 169, giving one closed shape. The halves meet at row 84, with points 84 and 85.
  const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
  const double pos = metro_disegno + frazione_metro;
  const bool sette = k != schema::s460;
  const double v = spostamento_laterale_vista;

  // Offsets of the row.
  const double s_acc = S.opzione_1 != 0 ? 70 : 0;
  arretramento_marciapiedi = static_cast<int32_t>(s_acc);
  const bool prima = prima_riga_stazione_fatta == 0;
  prima_riga_stazione_fatta = 1;
  offsets_stazione7_460 o;
  offsets_stazione7(pos - S.inizio, S.fine - pos, prima, k != schema::s7, o);
  // Putting the missing tracks on B lets the ballast edge below use c5 for every layout.
  if (!sette) o.c3 = o.c4 = o.c5 = o.b;
  const double a = o.a, b = o.b, c3 = o.c3, c4 = o.c4, c5 = o.c5;
  const double dI = o.di, dF = o.df;
  distanza_inizio_stazione = dI;
  distanza_fine_stazione = dF;
  scostamento_binario_stazione_1 = a;
  scostamento_binario_stazione_2 = b;

  // Anchor on the train's track, projected like the scene.
  const double u = S.binario_laterale != 0 ? b : a;
  const double om = u / 1000;
  const tipo_punto& p0 = punto_linea_vista(metro_disegno);
  const tipo_punto& p1 = punto_linea_vista(int64_t(metro_disegno) + 1);
  const double x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
  const double f = frazione_metro;
  // The point of the line at this fractional metre, moved sideways by om along the perpendicular
  // of the segment between the two neighbouring metre points.
  const double AX = x0 + (x1 - x0) * f + (y1 - y0) * om;
  const double AY = y0 + (y1 - y0) * f - (x1 - x0) * om;
  const double lat = (AX - vista_x) * direzione_vista_dy - (AY - vista_y) * direzione_vista_dx;
  const double prof = (AX - vista_x) * direzione_vista_dx + (AY - vista_y) * direzione_vista_dy;
  const double P = (centro_orizzontale + 1.2 * std::tan(lat / prof)) * scala_orizzontale;
  const double s = proiezione_larghezza;
  // O is the screen x of offset 0, chosen so that the train's own track lands exactly on P: X(u) =
  // s·u + P − s·u. All other offsets of the row are then linear in millimetres from there.
  double O = P - s * u;
  // Follows the sideways shift of the view up to a cap: v = −3 gives 420, v = −4 would give 560
  // and is held at 490.
  const double p = S.binario_laterale != 0 ? std::min(-140 * v, 490.0) : 0;
  allargamento_marciapiede_a = p;
  fuori_vista = 0;
  // In the ten farthest rows a section found out of view has its origin pinned to one side. This
  // must come before X is used, because every x of the row is taken from O.
  if (r < 10) {
    double tangente = 0.6;
    test_visibile(metro_disegno, tangente);
    if (fuori_vista == 1) O = -100;
    else if (fuori_vista == -1) O = 1000;
  }
  proiezione_x_stazione = O;
  auto X = [&](double w) { return w * s + O; };
  auto x = [&](double w) { return CLng(X(w)); };

  // Rails, rail tops or glints, sleepers, ballast and ground limits.
  const std::array<std::array<double, 2>, 14> rotaie{{{a - 860, a - 670},
                                                      {a + 670, a + 860},
                                                      {3500 - a, 3740 - a},
                                                      {5030 - a, 5320 - a},
                                                      {b - 860, b - 670},
                                                      {b + 670, b + 860},
                                                      {3500 - b, 3740 - b},
                                                      {5030 - b, 5320 - b},
                                                      {3500 - c3, 3740 - c3},
                                                      {5030 - c3, 5320 - c3},
                                                      {3500 - c4, 3740 - c4},
                                                      {5030 - c4, 5320 - c4},
                                                      {3500 - c5, 3740 - c5},
                                                      {5030 - c5, 5320 - c5}}};
  const size_t nr = sette ? 14 : 8;
  for (size_t j = 0; j < nr; ++j) {
    punti_rotaie[170 * j + ru].x = x(rotaie[j][0]);
    punti_rotaie[170 * j + rs].x = x(rotaie[j][1]);
  }
  std::array<double, 14> sup{a + 780,  a - 780,  3660 - a,  5240 - a,  b + 780,  b - 780,  3660 - b,
                             5240 - b, 3660 - c3, 5240 - c3, 3660 - c4, 5240 - c4, 3660 - c5, 5240 - c5};
  // Rows 20 to 84 fill the 65 points per rail of the surface lines, rows 2 to 19 the 18 points per
  // rail of the glints; the two farthest rows give neither.
  if (r >= 20) {
    if (is >= 0 && is < 65)
      for (size_t j = 0; j < nr; ++j) punti_superficie_rotaie[65 * j + static_cast<size_t>(is)].x = x(sup[j]);
    ++is;
  } else if (r >= 2) {
    // The glint buffer keeps B's rails in the opposite order to the surface buffer: slot 4 takes b
    // − 780 and slot 5 takes b + 780.
    std::swap(sup[4], sup[5]);
    if (ir >= 0 && ir < 18)
      for (size_t j = 0; j < nr; ++j) punti_riflessi_rotaie[18 * j + static_cast<size_t>(ir)].x = x(sup[j]);
    ++ir;
  }
  const std::array<std::array<double, 2>, 7> fasce{{{a - 1290, a + 1290},
                                                    {2980 - a, 5700 - a},
                                                    {b - 1290, b + 1290},
                                                    {2980 - b, 5700 - b},
                                                    {2980 - c3, 5700 - c3},
                                                    {2980 - c4, 5700 - c4},
                                                    {2980 - c5, 5700 - c5}}};
  const size_t nf = sette ? 7 : 4;
  if (treno_lento == 0) {
    for (size_t j = 0; j < nf; ++j) {
      punti_traversine_sfumate[170 * j + ru].x = x(fasce[j][0]);
      punti_traversine_sfumate[170 * j + rs].x = x(fasce[j][1]);
    }
  } else if (r <= 43) {
    // Only rows 0 to 43 count here, so the outline has 88 points and the right edge runs back from
    // 87.
    for (size_t j = 0; j < nf; ++j) {
      punti_traversine_sfumate_lontane[88 * j + ru].x = x(fasce[j][0]);
      punti_traversine_sfumate_lontane[88 * j + 87 - ru].x = x(fasce[j][1]);
    }
  }
  punti_massicciata[ru].x = x(b - 1930);
  punti_massicciata[rs].x = x(6580 - c5);
  limiti_suolo[ru] = sette ? x(b - 12930 - 11000) : x(b - 12930 - 19000);
  limiti_suolo[rs] = sette ? x(17580 - c5) : x(17580 + 8000 - b);

  const double y = punti_rotaie[ru].y;
  const int32_t yi = CLng(y);

  // First platform: the island between A and A'.
  {
    auto& sp = punti_marciapiede_a;
    auto& bp = punti_bordo_marciapiede_a;
    int32_t& ns = righe_marciapiedi[0];
    int32_t& nb = righe_marciapiedi[1];
    // 0 until the far end is reached, 1 while rows are being added, 3 once the near end is closed,
    // after which no row touches the platform again. The far end lies 45 m before the station's
    // end, or 115 m with opzione_1 set.
    int32_t& st = stato_testate_marciapiedi[0];
    const double sx = a + 2110 + p, dx = 2400 - a - 300 * v;
    const bool faccia = dI < 80 || v < -0.5;
    if (st == 0 && dF > s_acc + 45) {
      st = 1;
      const double q = q_fine(S.fine - s_acc - 45, -10, r, 4);
      const int32_t yq = CLng(y + q);
      aggiungi(sp, ns, {CLng(X(dx) + 3 * q), yq}, {x(sx), yq});
      // A pair made of the same point twice starts the face outline as a tip at the far corner.
      if (faccia) aggiungi(bp, nb, sp[static_cast<size_t>(99 + ns)], sp[static_cast<size_t>(99 + ns)]);
    }
    if (st == 1) {
      aggiungi(sp, ns, {x(dx), yi}, {x(sx), yi});
      const POINTAPI L = sp[static_cast<size_t>(99 + ns)];
      if (faccia) {
        POINTAPI piede{x(a + 1900), yi + 1};
        const POINTAPI lontano = sp[100];
        // While the far corner is less than about a platform height above this row on the screen,
        // the foot takes the corner's x instead of its own. The height is 500 mm at the row's
        // scale, or 451 when p is 490.
        if (lontano.y + (500 - 0.1 * p) * s > y && r < 84) piede.x = lontano.x;
        aggiungi(bp, nb, {L.x, L.y + 1}, piede);
      }
      if (dI < 40) {
        const double q = q_fine(S.inizio + 40, -20, r, 5);
        // References to the pair just stored, so the end is lifted in place without adding a row;
        // the face's last upper point is then moved to match.
        POINTAPI& R = sp[static_cast<size_t>(100 - ns)];
        POINTAPI& Ls = sp[static_cast<size_t>(99 + ns)];
        R.y = CLng(R.y + q);
        Ls.y = CLng(Ls.y + q);
        if (nb > 0) bp[static_cast<size_t>(100 - nb)] = {Ls.x, Ls.y + 1};
        const int32_t basso = CLng(Ls.y + 400 * s);
        // These two pairs take the face round the corner: down the left corner by 400 mm at this
        // scale, then down the right corner to the same level.
        aggiungi(bp, nb, {Ls.x + 1, Ls.y + 1}, {Ls.x, basso});
        aggiungi(bp, nb, {R.x, R.y + 1}, {R.x, basso});
        st = 3;
      }
    }
  }

  // Second platform: the wide one beyond track B.
  {
    auto& sp = punti_marciapiede_b;
    auto& bp = punti_bordo_marciapiede_b;
    int32_t& ns = righe_marciapiedi[2];
    int32_t& nb = righe_marciapiedi[3];
    int32_t& st = stato_testate_marciapiedi[1];
    // A negative value moves the platform edge towards track B: v = −2 gives −320 and an edge at
    // bb − 2660. The limit of −850 is reached just past v = −5.3.
    const double p2 = std::max(160 * v, -850.0);
    allargamento_marciapiede_b = p2;
    // Chooses between the eased offset of B and the full −6800. Layout 7 follows the ease only in
    // rows 0 to 2, then keeps a straight edge. Choosing −6800 also overwrites the shared
    // scostamento_binario_stazione_2, while the local b stays as it was.
    auto bordo = [&](bool estremo_lontano) {
      const bool del_binario = estremo_lontano ? r > 4 : (k != schema::s7 || r <= 2);
      if (del_binario) return b;
      scostamento_binario_stazione_2 = -6800;
      return -6800.0;
    };
    if (st == 0 && dF > s_acc + 47) {
      st = 1;
      const double bb = bordo(true);
      const double q = q_fine(S.fine - s_acc - 47, -10, r, 4);
      const int32_t yq = CLng(y + q);
      aggiungi(sp, ns, {CLng(X(bb - 19000) - 3 * q), yq}, {CLng(X(bb - 2980 - p2) - q), yq});
      aggiungi(bp, nb, sp[static_cast<size_t>(99 + ns)], sp[static_cast<size_t>(99 + ns)]);
    }
    if (st == 1) {
      const double bb = bordo(false);
      aggiungi(sp, ns, {x(bb - 19000), yi}, {x(bb - 2980 - p2), yi});
      const POINTAPI R = sp[static_cast<size_t>(99 + ns)];
      POINTAPI piede{x(bb - 1900), yi};
      const POINTAPI lontano = sp[100];
      if (lontano.y + (500 - 0.2 * p) * s > y && r < 84) piede.x = lontano.x;
      aggiungi(bp, nb, R, piede);
      if (dI < 55) {
        const double q = q_fine(S.inizio + 55, -20, r, 4);
        POINTAPI& Ls = sp[static_cast<size_t>(100 - ns)];
        POINTAPI& Rs = sp[static_cast<size_t>(99 + ns)];
        Ls = {CLng(Ls.x - 5 * q), CLng(Ls.y + q)};
        Rs = {CLng(Rs.x - 2 * q), CLng(Rs.y + q)};
        const int32_t xr = CLng(Rs.x + q);
        aggiungi(bp, nb, {xr, Rs.y + 1}, {xr, CLng(Rs.y + 550 * s)});
        // The end face runs across the platform at the heights of the pair just made.
        const POINTAPI su = bp[static_cast<size_t>(100 - nb)], giu = bp[static_cast<size_t>(99 + nb)];
        aggiungi(bp, nb, {Ls.x, su.y}, {Ls.x, giu.y});
        st = 3;
      }
    }
  }

  // The two boxes on the right of the station tracks.
  auto box = [&](int32_t n, double bordo_sinistro, double larghezza, bool visibile, double M_lontano,
                 double k_lontano, double mf, int32_t N, double k_vicino, double mn, int32_t fino_vicino) {
    // A box needs just two rows, one for its far end and one for its near end. In fac, points 0 to
    // 3 form the long side and 4 to 7 the end facing the train; top holds the four corners of the
    // upper surface.
    int32_t& st = stato_testate_marciapiedi[static_cast<size_t>(2 + n)];
    if (!visibile) return;
    const size_t t0 = 4 * static_cast<size_t>(n), f0 = 8 * static_cast<size_t>(n);
    auto& top = punti_testate_marciapiedi;
    auto& fac = punti_bordi_testate_marciapiedi;
    // Box height in pixels, falling with distance: about 2.5 at 100 m and 10 at 25 m. It needs a
    // row ahead of the train.
    const double h = 252 / (metro_disegno - posizione_treno);
    if (st == 0 && dF > S.fine - M_lontano) {
      const double q = q_fine(M_lontano, k_lontano, r, 4);
      const int32_t xf = CLng(X(bordo_sinistro) + mf * q);
      const int32_t yf = CLng(y + q);
      fac[f0 + 3] = {xf, yf};
      fac[f0 + 0] = {xf, CLng(y + q - h)};
      top[t0 + 0] = fac[f0 + 0];
      top[t0 + 1] = {CLng(xf + larghezza * s), fac[f0 + 0].y};
      st = 1;
    }
    // Tested after the far end so that a single row can both open and close the box.
    if (st == 1 && dI < N) {
      const double q = q_fine(S.inizio + N, k_vicino, r, fino_vicino);
      const int32_t xn = CLng(X(bordo_sinistro) + mn * q);
      const int32_t yn = CLng(y + q);
      fac[f0 + 2] = {xn, yn};
      fac[f0 + 1] = {xn, CLng(y + q - h)};
      top[t0 + 2] = {CLng(xn + larghezza * s), fac[f0 + 1].y};
      top[t0 + 3] = fac[f0 + 1];
      fac[f0 + 4] = fac[f0 + 1];
      fac[f0 + 5] = top[t0 + 2];
      fac[f0 + 6] = {top[t0 + 2].x, yn};
      fac[f0 + 7] = fac[f0 + 2];
      st = 3;
    }
  };
  // The limits drop a box before its ends can cross. Box 1 needs the train more than 21 m short of
  // its far end (108 − 87), while its near end runs 15 m ahead of the train; for box 2 the figures
  // are 44 m and 35 m in every layout.
  const int32_t mancanti = S.fine - posizione_treno_intera;
  box(0, 13500, 5000, mancanti > s_acc + 108, S.fine - s_acc - 87, -10, 6, fine_vicina_box_1(), -18, 4, 2);
  if (sette) box(1, 28000, 4500, mancanti > 169, S.fine - 125, -20, 7, fine_vicina_box_2(), -10, 9, 2);
  else box(1, 28000, 4500, mancanti > 107, S.fine - 63, -20, 7, fine_vicina_box_2(), -10, 9, 2);
}

}  // namespace

// The counters belong to the caller; a row advances at most one of them.
void stazione7(int32_t& ir, int32_t& is) { riga(schema::s7, ir, is); }
void stazione760(int32_t& ir, int32_t& is) { riga(schema::s760, ir, is); }
void stazione460(int32_t& ir, int32_t& is) { riga(schema::s460, ir, is); }

}  // namespace vardomix
