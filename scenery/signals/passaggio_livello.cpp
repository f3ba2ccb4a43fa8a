// The level crossing with road-side lights (object 57): the road across the line and the
// islands of a half-barrier crossing, queued for the next frame's track bed; the light units,
// St Andrew's crosses or barrier machines with lowered booms, drawn at once; the plates. The
// crossing is always shown closed to road traffic. Also the yellow "PL" board and the
// crossing chainage board announcing it.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "scenery/signals/aiuti_segnali.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"
#include "scenery/track/pl_m_t_r.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/proiezione.h"
#include "view/stato_view.h"

namespace vardomix {

using segnali::R;

namespace {

// Rounds both coordinates. Many shapes below are chained from points already rounded here, so
// neighbouring parts share exact pixels instead of drifting apart by one.
POINTAPI P(double x, double y) { return {R(x), R(y)}; }

// A road-side anchor: the point (rounded on use) and the scales of its projection.
struct ancora {
  double x, y, L, H;
};

// Projects a whole metre on the left, then moves the point 3.85 widths outward and 5.75 heights
// down. The scales are copied because the next proietta_punto call overwrites the shared results.
ancora ancora_sinistra(double metro) {
  proietta_punto(R(metro), 2.0, 4.2, -1);
  const double L = proiezione_larghezza, H = proiezione_altezza_ridotta;
  return {proiezione_x - 3.85 * L, proiezione_y + 5.75 * H - 2, L, H};
}

ancora ancora_destra(double metro) {
  proietta_punto(R(metro), 1.85, 4.2, -1);
  const double L = proiezione_larghezza, H = proiezione_altezza_ridotta;
  double x = proiezione_x + 4.35 * L;
  if (numero_binari == 1) x -= 3.6 * L;  // single track: the right side stands nearer the line
  return {x, proiezione_y + 5.75 * H - 2, L, H};
}

// Polygons of four points gathered for one PolyPolygon fill.
struct gruppo {
  // Number of quadrilaterals waiting in the shared point buffer. Until riempi has painted them and
  // reset the count to 0, nothing else may write to punti_poligono or vertici_poligoni.
  size_t n = 0;
  void quattro(POINTAPI a, POINTAPI b, POINTAPI c, POINTAPI d) {
    punti_poligono[4 * n] = a;
    punti_poligono[4 * n + 1] = b;
    punti_poligono[4 * n + 2] = c;
    punti_poligono[4 * n + 3] = d;
    vertici_poligoni[n] = 4;
    ++n;
  }
  void riempi(int32_t colore) {
    penna_scena(colore);
    riempimento_scena(colore);
    PolyPolygon(tela_scena, punti_poligono.data(), vertici_poligoni.data(), static_cast<int>(n));
    n = 0;
  }
};

// A barrier machine at base (X, Y): box, mast and cap, each a rectangle; the mast top apart.
struct macchina {
  POINTAPI e[4], f[4], g[4], u[4];
};

// Builds upwards from the lower left corner of the box, each part starting on the rounded top of
// the one below. The heights 1.4, 1.7, 0.2 and 0.2 add up to 3.5·H. The tapered top u is kept
// apart because it is painted in another colour.
macchina macchina_barriera(POINTAPI base, double L, double H) {
  macchina m;
  m.e[0] = base;
  m.e[1] = P(m.e[0].x + 0.4 * L, m.e[0].y);
  m.e[2] = P(m.e[1].x, m.e[1].y - 1.4 * H);
  m.e[3] = P(m.e[0].x, m.e[2].y);
  m.f[0] = P(m.e[0].x + 0.25 * L, m.e[3].y);
  m.f[1] = P(m.f[0].x + 0.1 * L, m.e[3].y);
  m.f[2] = P(m.f[1].x, m.e[3].y - 1.7 * H);
  m.f[3] = P(m.f[0].x, m.f[2].y);
  m.g[0] = P(m.f[0].x - 0.08 * L, m.f[3].y);
  m.g[1] = P(m.g[0].x + 0.25 * L, m.f[3].y);
  m.g[2] = P(m.g[1].x, m.f[3].y - 0.2 * H);
  m.g[3] = P(m.g[0].x, m.g[2].y);
  m.u[0] = m.g[3];
  m.u[1] = m.g[2];
  m.u[2] = P(m.g[2].x - 0.06 * L, m.g[2].y - 0.2 * H);
  m.u[3] = P(m.g[3].x + 0.06 * L, m.u[2].y);
  return m;
}

}  // namespace

// Places six anchors along the crossing, queues road and islands, then paints lights, crosses,
// posts and barriers, and the plate last. Near shapes use the scales L1 and H1, centre ones L2 and
// H2, far ones L3 and H3.
void disegna_pl(int32_t n, int32_t i) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(n, i);
  numero_poligoni_pl = std::min(numero_poligoni_pl, 10);
  numero_quadrilateri_pl = std::min(numero_quadrilateri_pl, 10);

  const int32_t p1 = o.parametri[1];
  // The units digit of the first word is the layout and the rest the road width in metres: 81
  // means a road 8 m wide with layout 1.
  const double W = Int(p1 / 10.0);
  // 1 half barriers with islands, 2 St Andrew's crosses, anything else full barriers.
  const int32_t disposizione = Mod(p1, 10);
  const bool isole = disposizione == 1, croci = disposizione == 2;
  // Far edge of the road. With n = 10 and W = 8 the road runs from metre 480 to 488 and its
  // centre, the point used for the shading distance, lies at 484.
  const double lontano = 50.0 * n - 12;
  const double d = lontano - W / 2 - posizione_treno;
  auto colore = [&](int32_t k) { return calcola_colore_distanza(k, d, 0, 2); };

  // Centre and near edge are kept at least 6 m ahead of the train, so they are not projected from
  // beside or behind the viewer. In the example above, a train at 478 puts both at 484.
  const double mc = R(std::max(lontano - W / 2, posizione_treno + 6));
  const double mn = R(std::max(lontano - W, posizione_treno + 6));
  // The first letter gives the place, C centre, F far, N near; the second gives the side.
  const ancora CL = ancora_sinistra(mc), CR = ancora_destra(mc), FR = ancora_destra(lontano),
               NR = ancora_destra(mn), NL = ancora_sinistra(mn), FL = ancora_sinistra(lontano);
  const double L2 = CL.L, H2 = CL.H, H1 = NL.H, L3 = FL.L, H3 = FL.H;
  double L1 = NL.L;

  // Road surface.
  std::array<POINTAPI, 12> r{};
  // Points 2 and 3 are the far edge, 8 and 9 the near edge. Right-hand points take their height
  // from the left anchors, which keeps both edges level.
  r[2] = P(FL.x, FL.y);
  r[3] = P(FR.x, FL.y);
  r[8] = P(NR.x, NL.y);
  r[9] = P(NL.x, NL.y);
  const double s = W * L3;
  // A distant road is drawn 0, 1 or 2 pixels deep, its near side at the far side's scale.
  if (s < 38) {
    // For example s = 20 gives one pixel. Setting L1 to L3 also carries over to the near lights,
    // crosses and barriers drawn later, which then take the far side's width.
    const int32_t spessore = s < 11 ? 0 : s < 35 ? 1 : 2;
    r[8].y = r[3].y + spessore;
    r[9].y = r[2].y + spessore;
    L1 = L3;
  }
  // Beyond the edges the road falls by 0.3·H over 3·L and then runs level to the fixed columns −2
  // and 642, so its outer ends are not projected.
  r[1] = P(r[2].x - 3 * L3, r[2].y + 0.3 * H3);
  r[0] = {-2, r[1].y};
  r[10] = P(r[9].x - 3 * L1, r[9].y + 0.3 * H1);
  r[11] = {-2, r[10].y};
  r[4] = P(r[3].x + 3 * L3, r[1].y);
  r[5] = {642, r[1].y};
  r[6] = {642, r[11].y};
  r[7] = P(r[8].x + 3 * L1, r[10].y);
  // Several crossings in range can fill the queue: a shape that does not fit is dropped.
  if (numero_poligoni_pl < capienza_poligoni_pl) {
    std::copy(r.begin(), r.end(), poligoni_pl.begin() + 12 * numero_poligoni_pl);
    colori_poligoni_pl[static_cast<size_t>(numero_poligoni_pl)] = colore(colore_pl_strada);
    ++numero_poligoni_pl;
  }

  if (isole && distanza_disegno > 30 && distanza_disegno < 150 && numero_quadrilateri_pl < capienza_quadrilateri_pl) {
    // Two trapezoids, one per side, start 5·L2 outside the centre anchor; the upper edge is 12·L2
    // long and the lower 16·L2. With H2 = 10 the left one is 3 − 1 = 2 pixels high.
    const double q0x = CL.x - 5 * L2, q0y = CL.y + 0.3 * H2;
    const double q1y = q0y - 0.3 * H2 + 1;
    const double q4x = CR.x + 5 * L2, q4y = CR.y + 0.3 * L2;
    const double q5y = q4y - 0.3 * H2 + 1;
    const POINTAPI q[8] = {P(q0x, q0y), P(q0x, q1y), P(q0x - 12 * L2, q1y), P(q0x - 16 * L2, q0y),
                           P(q4x, q4y), P(q4x, q5y), P(q4x + 12 * L2, q5y), P(q4x + 16 * L2, q4y)};
    std::copy(std::begin(q), std::end(q), quadrilateri_pl.begin() + 8 * numero_quadrilateri_pl);
    colori_quadrilateri_pl[static_cast<size_t>(numero_quadrilateri_pl)] = colore(colore_pl_spartitraffico);
    ++numero_quadrilateri_pl;
  }

  // From here the left light unit uses the near anchor and the right one the far anchor, so the
  // two stand diagonally across the road.
  const double nlx = R(NL.x), nly = R(NL.y), frx = R(FR.x), fry = R(FR.y);
  const int32_t c_sig = colore(colore_pl_segnale_lato_strada), c_bar = colore(colore_pl_sbarre);
  gruppo g;

  // Road-side lights with their tabs, pointing away from the line.
  {
    const double a = R(nlx - 6 * L1), b = R(nly - 3 * H1), a2 = R(frx + 6 * L3), b2 = R(fry - 3 * H3);
    penna_scena(c_sig);
    riempimento_scena(c_sig);
    const RECT sx{R(a - 0.2 * L1), R(b + 0.1 * H1), R(a + 0.2 * L1), R(b + 1.15 * H1)};
    rettangolo_testo = sx;
    Ellipse(tela_scena, sx.Left, sx.Top, sx.Right, sx.Bottom);
    const RECT dx{R(a2 - 0.1 * L3), R(b2 + 0.1 * H3), R(a2 + 0.3 * L3), R(b2 + 1.15 * H3)};
    rettangolo_testo = dx;
    Ellipse(tela_scena, dx.Left, dx.Top, dx.Right, dx.Bottom);
    // A tab narrows from 0.35·H at the lamp to 0.1·H at its outer end, 0.7·L away.
    const POINTAPI t0 = P(sx.Left + 0.1 * L1, sx.Top + 0.25 * H1), t1 = P(t0.x - 0.7 * L1, t0.y),
                   t2 = P(t1.x, t1.y + 0.1 * H1), t3 = P(t0.x, t2.y + 0.25 * H1);
    const POINTAPI t4 = P(dx.Right - 0.1 * L3, dx.Top + 0.25 * H3), t5 = P(t4.x + 0.7 * L3, t4.y),
                   t6 = P(t5.x, t5.y + 0.1 * H3), t7 = P(t4.x, t6.y + 0.25 * H3);
    g.quattro(t0, t1, t2, t3);
    g.quattro(t4, t5, t6, t7);
    g.riempi(c_sig);
  }

  if (croci) {
    const double c = R(nlx - 6 * L1), e = R(nly - 3.5 * H1), c2 = R(frx + 6 * L3), e2 = R(fry - 3.5 * H3);
    // One arm falls 0.7·H over a width of 0.9·L and the next quadrilateral crosses it the other
    // way. The extra pixel of thickness keeps an arm visible when 0.08·H rounds to nothing.
    const POINTAPI a0 = P(c - 0.45 * L1, e + 1.6 * H1), a1 = P(c + 0.45 * L1, e + 2.3 * H1),
                   a2 = P(a1.x, a1.y + 0.08 * H1 + 1), a3 = P(a0.x, a0.y + 0.08 * H1 + 1);
    const POINTAPI b0 = P(a1.x, a0.y + 0.04 * H1), b1 = P(b0.x, b0.y + 0.08 * H1 + 1), b2 = P(a0.x, a2.y + 0.04 * H1),
                   b3 = P(a0.x, a1.y + 0.04 * H1);
    const POINTAPI c0 = P(c2 - 0.4 * L3, e2 + 1.6 * H3), c1 = P(c2 + 0.5 * L3, e2 + 2.3 * H3),
                   cc2 = P(c1.x, c1.y + 0.08 * H3 + 1), c3 = P(c0.x, c0.y + 0.08 * H3 + 1);
    const POINTAPI d0 = P(c1.x, c0.y - 0.03 * H3), d1 = P(d0.x, d0.y + 0.08 * H3 + 1), d2 = P(c0.x, cc2.y - 0.03 * H3),
                   d3 = P(c0.x, c1.y - 0.03 * H3);
    g.quattro(a0, a1, a2, a3);
    g.quattro(b0, b1, b2, b3);
    g.quattro(c0, c1, cc2, c3);
    g.quattro(d0, d1, d2, d3);
    g.riempi(colore(colore_pl_croce_s_andrea));
  }

  {
    // The posts come after lamps and crosses and so lie in front of them. They rise 3·H from a
    // foot 0.3·H below the anchor.
    const POINTAPI p0 = P(nlx - 6 * L1, nly + 0.3 * H1), p1 = P(p0.x + 0.1 * L1, p0.y), p2 = P(p1.x, p1.y - 3 * H1),
                   p3 = P(p0.x, p2.y);
    const POINTAPI p4 = P(frx + 6 * L3, fry + 0.3 * H3), p5 = P(p4.x + 0.1 * L3, p4.y), p6 = P(p5.x, p5.y - 3 * H3),
                   p7 = P(p4.x, p6.y);
    g.quattro(p0, p1, p2, p3);
    g.quattro(p4, p5, p6, p7);
    g.riempi(colore(colore_pl_palo_segnale_lato_strada));
  }

  if (!croci) {
    const macchina sx = macchina_barriera(P(nlx - 5 * L1, nly + 0.3 * H1), L1, H1);
    const macchina dx = macchina_barriera(P(frx + 5 * L3, fry + 0.3 * H3), L3, H3);
    for (const macchina* m : {&sx, &dx}) {
      g.quattro(m->e[0], m->e[1], m->e[2], m->e[3]);
      g.quattro(m->f[0], m->f[1], m->f[2], m->f[3]);
      g.quattro(m->g[0], m->g[1], m->g[2], m->g[3]);
    }
    g.riempi(c_bar);
    g.quattro(sx.u[0], sx.u[1], sx.u[2], sx.u[3]);
    g.quattro(dx.u[0], dx.u[1], dx.u[2], dx.u[3]);
    g.riempi(colore(colore_pl_parte_alta_palo_pl));

    // Booms, lowered, from each machine to the road's centre line.
    const POINTAPI k0 = P(R(nlx - 5 * L1) - 0.2 * L1, R(nly + 0.3 * H1) - 1.3 * H1 + 0.2 * H1),
                   k1 = P(k0.x, k0.y - 0.15 * L1),
                   k2 = P(R(R(CL.x) - 5 * L2) - 0.2 * L3, R(R(CL.y) + 0.3 * H2) - 1.25 * H2),
                   k3 = P(k2.x, k2.y + 0.15 * H2);
    // A short tail thickens the boom's machine end: it reaches 0.25·H above and below the boom and
    // 0.25·L outward, where it is 0.7·H high.
    const POINTAPI w0 = P(k0.x, k0.y + 0.25 * H1), w1 = P(w0.x - 0.25 * L1, w0.y + 0.2 * H1),
                   w2 = P(w1.x, w1.y - 0.7 * H1), w3 = P(k1.x, k1.y - 0.25 * H1);
    // The right boom runs from the far machine to the centre anchor. Its start repeats the
    // expressions given to macchina_barriera, so boom and machine are placed from the same rounded
    // pixel.
    const POINTAPI m0 = P(R(frx + 5 * L3) - 0.2 * L3, R(fry + 0.3 * H3) - 1.2 * H3), m1 = P(m0.x, m0.y - 0.15 * L3),
                   m2 = P(R(R(CR.x) + 5 * L2) - 0.1 * L2, R(R(CR.y) + 0.3 * H2) - 1.35 * H2),
                   m3 = P(m2.x, m2.y + 0.15 * H2);
    const POINTAPI z0 = P(m0.x, m0.y + 0.25 * H3), z1 = P(z0.x - 0.25 * L3, z0.y - 0.1 * H3),
                   z2 = P(z1.x, z1.y - 0.7 * L3), z3 = P(m1.x, m1.y - 0.3 * H3);
    g.quattro(k0, k1, k2, k3);
    g.quattro(w0, w1, w2, w3);
    g.quattro(m0, m1, m2, m3);
    g.quattro(z0, z1, z2, z3);
    g.riempi(c_bar);

    if (!isole) {
      // Full barriers: the two other machines, second booms closing the other half, rests.
      const macchina fl = macchina_barriera(P(R(FL.x) - 5 * L3, R(FL.y) + 0.3 * H3), L3, H3);
      const macchina nr = macchina_barriera(P(R(NR.x) + 5 * L1, R(NR.y) + 0.3 * H1), L1, H1);
      // A rest is a thin leg 1.25·H2 long under the lower corner k of a boom's tip; dx0 shifts it
      // sideways and dx1 sets its width. It uses the centre scales because the tips lie at the
      // centre line.
      auto appoggio = [&](POINTAPI k, double dx0, double dx1) {
        const POINTAPI s0 = P(k.x + dx0 * L2, k.y), s1 = P(s0.x + dx1 * L2, s0.y), s2 = P(s1.x, s1.y + 1.25 * H2),
                       s3 = P(s0.x, k.y + 1.25 * H2);
        g.quattro(s0, s1, s2, s3);
      };
      g.quattro(fl.e[0], fl.e[1], fl.e[2], fl.e[3]);
      g.quattro(nr.e[0], nr.e[1], nr.e[2], nr.e[3]);
      appoggio(k3, -0.08, -0.06);
      appoggio(m3, -0.08, -0.06);
      g.riempi(c_bar);

      // The second pair of booms starts at the added machines, near right and far left, and ends
      // at the same centre anchors as the first pair, a fraction of a width to the side, so
      // together they span the whole road.
      const POINTAPI j0 = P(R(R(NR.x) + 5 * L1) + 0.25 * L1, R(R(NR.y) + 0.3 * H1) - 1.3 * H1 + 0.2 * H1),
                     j1 = P(j0.x, j0.y - 0.15 * L1),
                     j2 = P(R(R(CR.x) + 5 * L2) + 0.3 * L3, R(R(CR.y) + 0.3 * H2) - 1.25 * H2),
                     j3 = P(j2.x, j2.y + 0.15 * H2);
      const POINTAPI v0 = P(j0.x, j0.y + 0.25 * H1), v1 = P(v0.x + 0.3 * L1, v0.y + 0.15 * H1),
                     v2 = P(v1.x, v1.y - 0.7 * H1), v3 = P(j1.x, j1.y - 0.25 * H1);
      const POINTAPI o0 = P(R(R(FL.x) - 5 * L3) + 0.3 * L3, R(R(FL.y) + 0.3 * H3) - 1.3 * H3),
                     o1 = P(o0.x, o0.y - 0.15 * H3),
                     o2 = P(R(R(CL.x) - 5 * L2) + 0.1 * L2, R(R(CL.y) + 0.3 * H2) - 1.4 * H2),
                     o3 = P(o2.x, o2.y + 0.15 * H2);
      const POINTAPI x0 = P(o0.x, o0.y + 0.25 * H3), x1 = P(x0.x + 0.3 * L3, x0.y - 0.1 * H3),
                     x2 = P(x1.x, x1.y - 0.7 * H3), x3 = P(o1.x, o1.y - 0.3 * H3);
      g.quattro(j0, j1, j2, j3);
      g.quattro(v0, v1, v2, v3);
      g.quattro(o0, o1, o2, o3);
      g.quattro(x0, x1, x2, x3);
      appoggio(j3, 0.1, -0.06);
      appoggio(o3, 0.08, -0.06);
      g.riempi(c_bar);
    }
  }

  // The plate stands 8 m before the near edge: with n = 10 and W = 8 it is at metre 472 and the
  // edge at 480.
  disegna_pl_tabella_identificativa(R(50.0 * n - W - 20), o.parametri[3]);
}

namespace {

// A low board 5 m before the object's metre: post, box, lettering. Lateral and height as
// projected; verso −1 on the left (x moves 5.75 L to the left), +1 on the right.
struct posa_cartello_pl {
  double x, y, L, H;
};

posa_cartello_pl posa_pl(int32_t n, double laterale, double altezza, int32_t verso) {
  proietta_punto(50 * n - 5, laterale, altezza, -1);
  const double L = proiezione_larghezza, H = proiezione_altezza_ridotta;
  proiezione_x += verso * 5.75 * L;
  return {proiezione_x, proiezione_y, L, H};
}

void palo_pl(const posa_cartello_pl& p, int32_t colore) {
  // The post keeps at least one pixel of width: at L = 4 the 0.15·L would be 0.6. Its top lies
  // 0.2·H inside the box, which is painted afterwards and covers it.
  const int32_t sinistra = R(p.x - 0.1 * p.L);
  segnali::rettangolo_tavola(sinistra, R(p.y + 3.7 * p.H), R(sinistra + std::max(1.0, 0.15 * p.L)),
                             R(p.y + 5.75 * p.H), colore, colore);
}

RECT riquadro_pl(const posa_cartello_pl& p, double mezza) {
  RECT r;
  r.Left = R(p.x - mezza * p.L);
  r.Top = R(p.y + 3.5 * p.H);
  r.Right = R(p.x + mezza * p.L);
  r.Bottom = R(r.Top + 0.9 * p.H);
  return r;
}

}  // namespace

void disegna_cartello_giallo_pl(int32_t n, int32_t k) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(n, k);
  // The flag also serves as a number: in a tunnel it shifts the lateral offsets by 1 and lowers
  // the height value by a third.
  const int32_t t = tratto_linea(n).galleria != 0 ? 1 : 0;
  const double d = distanza_oggetto - 5;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, t, 1); };
  auto cartello = [&](const posa_cartello_pl& p) {
    if (t == 0) palo_pl(p, colore(colore_cartello_giallo_pl_palo));
    const RECT r = riquadro_pl(p, 0.5);
    const int32_t fondo = colore(t != 0 ? colore_cartello_giallo_pl_fondo_galleria : colore_cartello_giallo_pl_fondo);
    segnali::rettangolo_tavola(r.Left, r.Top, r.Right, r.Bottom, t != 0 ? fondo : colore(colore_cartello_giallo_pl_bordo),
                               fondo);
    segnali::scrivi("PL", r.Left, r.Top, r.Right, r.Bottom, segnali::dimensione_carattere(p.L / 2.5), false,
                    colore(t != 0 ? colore_cartello_giallo_pl_scritta_galleria : colore_cartello_giallo_pl_scritta),
                    segnali::formato_centrato);
  };
  if (o.parametri[1] == 1) cartello(posa_pl(n, 2.0 + t, 4.2 - t / 3.0, -1));
  // The right-hand board, at metre 50·n − 5, is dropped once the train is less than 10 m before
  // it: for n = 10 it is last drawn at position 485.
  if (o.parametri[2] == 1 && posizione_treno <= 50.0 * n - 15) cartello(posa_pl(n, 1.85 - t, 4.2 - t / 3.0, 1));
}

// " 12+045": the kilometre, then the metres zero-filled to three digits (a minus sign first).
std::string testo_progressiva_pl(int32_t km, int32_t metri) {
  char m[16];
  // The sign is written apart, so the zero filling works on the digits alone: kilometre 12 with
  // −45 gives " 12+-045". Numbers of four or more digits are kept whole.
  std::snprintf(m, sizeof m, "%03d", metri < 0 ? -metri : metri);
  std::string testo = " ";
  testo += std::to_string(km);
  testo += metri < 0 ? "+-" : "+";
  testo += m;
  return testo;
}

void disegna_cartello_progressiva_pl(int32_t n, int32_t k) {
  if (tela_scena == nullptr) return;
  const tipo_oggetto o = oggetto_tratto(n, k);
  const double d = distanza_oggetto - 5;
  auto colore = [&](int32_t c) { return calcola_colore_distanza(c, d, 0, 1); };
  const std::string testo = testo_progressiva_pl(o.parametri[1], o.parametri[2]);
  auto cartello = [&](const posa_cartello_pl& p) {
    palo_pl(p, colore(colore_tabella_progressiva_pl_palo));
    const RECT r = riquadro_pl(p, 0.6);
    segnali::rettangolo_tavola(r.Left, r.Top, r.Right, r.Bottom, colore(colore_tabella_progressiva_pl_bordo),
                               colore(colore_tabella_progressiva_pl_fondo));
    // Both lines of lettering share this inset box, one held to its top and the other to its
    // bottom, so no dividing height has to be computed. Without clipping, a long text may run past
    // the box.
    const int32_t alto = R(r.Top + 0.05 * p.H), basso = R(r.Bottom - 0.05 * p.H);
    const int32_t scritta = colore(colore_tabella_progressiva_pl_scritta);
    segnali::scrivi("PL Km", r.Left, alto, r.Right, basso, segnali::dimensione_carattere(p.L / 3.9), false, scritta,
                    DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOCLIP);
    segnali::scrivi(testo, r.Left, alto, r.Right, basso, segnali::dimensione_carattere(p.L / 4.8), false, scritta,
                    DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
  };
  cartello(posa_pl(n, 2.0, 4.2, -1));
  if (o.valore == 1 && posizione_treno <= 50.0 * n - 15) cartello(posa_pl(n, 1.85, 4.2, 1));
}

}  // namespace vardomix
