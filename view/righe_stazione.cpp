/*
 * Builds the geometry of a station one screen row per call, for six track layouts that share one
 * routine. A row's offsets in millimetres from a reference line are scaled to pixels and stored in
 * the outlines of rails, sleepers, ballast and ground, while the two platforms grow as polygons
 * across successive calls. Rows must therefore come in order from far to near, with riga_corrente,
 * metro_disegno and frazione_metro set for the row. The platform counters and states and the
 * first-row flag carry over between calls, and riga does not reset them for a new view.
 */
#include "view/righe_stazione.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/stato_supervision.h"
#include "view/letto_binario.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

// The s23 and bu2 layouts ease the side track in over 65 m, s2360 and bu260 over 160 m. s24 can
// spread its tracks around a platform, and bu1 has no side track and leaves the shared track
// offsets as they are.
enum class schema { s24, s23, s2360, bu2, bu260, bu1 };

double g(double t, double L) { return rampa_transizione(t / L); }

// D eased towards 0 over L m at both station ends; the end side wins where both apply.
double addolcito(double D, double L, double da_inizio, double a_fine) {
  double o = D;
  if (da_inizio < L) o = D * g(da_inizio, L);
  if (a_fine < L) o = D * g(a_fine, L);
  return o;
}

// Appends the pair (P, Q): P at 100 − n, Q at 99 + n. A full buffer takes no more pairs.
void aggiungi(std::array<POINTAPI, 200>& b, int32_t& n, POINTAPI P, POINTAPI Q) {
  // The buffer fills outwards from its middle: pair 1 takes 99 and 100, pair 2 takes 98 and 101,
  // pair 100 takes 0 and 199. The used slice is thus a closed outline of 2n points, down one side
  // and back up the other, and index 100 keeps the first Q for good.
  if (n < 0 || n >= 100) return;
  ++n;
  b[static_cast<size_t>(100 - n)] = P;
  b[static_cast<size_t>(99 + n)] = Q;
}

// One platform's polygons and counters.
struct marciapiede {
  // The members are references to the shared arrays and counters, so a marciapiede held by value
  // still edits the real polygons.
  std::array<POINTAPI, 200>& sup;
  std::array<POINTAPI, 200>& bordo;
  int32_t& ns;
  int32_t& nb;
  // 0 before the far end is reached, 1 while rows are being added, 3 once the near end is closed.
  int32_t& stato;
  // The four accessors give the pair added last, so they need a count of at least 1, and what they
  // refer to changes after the next aggiungi on that polygon.
  POINTAPI& retro() { return sup[static_cast<size_t>(100 - ns)]; }
  POINTAPI& spigolo() { return sup[static_cast<size_t>(99 + ns)]; }
  POINTAPI& p_bordo() { return bordo[static_cast<size_t>(100 - nb)]; }
  POINTAPI& q_bordo() { return bordo[static_cast<size_t>(99 + nb)]; }
};

marciapiede marciapiede_a() {
  return {punti_marciapiede_a, punti_bordo_marciapiede_a, righe_marciapiedi[0], righe_marciapiedi[1],
          stato_testate_marciapiedi[0]};
}
marciapiede marciapiede_b() {
  return {punti_marciapiede_b, punti_bordo_marciapiede_b, righe_marciapiedi[2], righe_marciapiedi[3],
          stato_testate_marciapiedi[1]};
}

// Offsets (mm) of one row's tracks: 8 rails (two edges), 8 rail tops, 8 glints (NaN: not
// written), 4 sleeper bands, the ballast, the ground fields and the bridge deck.
struct offsets_riga {
  std::array<std::array<double, 2>, 8> rotaie{};
  std::array<double, 8> superficie{};
  std::array<double, 8> riflessi{};
  // A false entry leaves the glint's stored x untouched; this flag, not a special value, decides
  // it.
  std::array<bool, 8> riflesso_scritto{true, true, true, true, true, true, true, true};
  std::array<std::array<double, 2>, 4> fasce{};
  std::array<double, 2> massicciata{}, campi{}, ponte{};
};

// Row r holds the first edge at index r and the second at 169 - r, which makes a closed outline of
// 85 rows. Only x is written, so the y values must already be in place. ir and is belong to the
// caller and count the glint and rail-top rows stored so far.
void scrivi_riga(const offsets_riga& o, double X, double s, int32_t& ir, int32_t& is) {
  const int32_t r = riga_corrente;
  const size_t ru = static_cast<size_t>(r), rs = static_cast<size_t>(169 - r);
  // At 10 m, where d is 100, s is 0.0445 pixels per millimetre and a rail top at 780 lies about 35
  // pixels from X.
  auto x = [&](double v) { return CLng(X + v * s); };
  for (size_t j = 0; j < 8; ++j) {
    punti_rotaie[170 * j + ru].x = x(o.rotaie[j][0]);
    punti_rotaie[170 * j + rs].x = x(o.rotaie[j][1]);
  }
  // Rows 20 to 84 fill the 65 rail-top entries and rows 2 to 19 the 18 glint entries; rows 0 and 1
  // fill neither.
  if (r >= 20) {
    if (is >= 0 && is < 65)
      for (size_t j = 0; j < 8; ++j) punti_superficie_rotaie[65 * j + static_cast<size_t>(is)].x = x(o.superficie[j]);
    ++is;
  } else if (r >= 2) {
    if (ir >= 0 && ir < 18)
      for (size_t j = 0; j < 8; ++j)
        if (o.riflesso_scritto[j]) punti_riflessi_rotaie[18 * j + static_cast<size_t>(ir)].x = x(o.riflessi[j]);
    ++ir;
  }
  if (treno_lento == 0) {
    for (size_t k = 0; k < 4; ++k) {
      punti_traversine_sfumate[170 * k + ru].x = x(o.fasce[k][0]);
      punti_traversine_sfumate[170 * k + rs].x = x(o.fasce[k][1]);
    }
  } else if (r <= 43) {
    // These outlines have 88 points for rows 0 to 43, so the opposite edge is at 87 - r.
    for (size_t k = 0; k < 4; ++k) {
      punti_traversine_lontane[88 * k + ru].x = x(o.fasce[k][0]);
      punti_traversine_lontane[88 * k + 87 - ru].x = x(o.fasce[k][1]);
    }
  }
  punti_massicciata[ru].x = x(o.massicciata[0]);
  punti_massicciata[rs].x = x(o.massicciata[1]);
  bordi_campi[ru] = x(o.campi[0]);
  bordi_campi[rs] = x(o.campi[1]);
  bordi_ponte[ru] = x(o.ponte[0]);
  bordi_ponte[rs] = x(o.ponte[1]);
}

// An invalid station index falls back to entry 0. The reference is to the scenario itself, so what
// riga changes through it persists.
tipo_stazione& stazione_in_corso() {
  const int32_t i = stazione_corrente >= 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  return scenario.stazioni[static_cast<size_t>(i)];
}

void riga(schema k, int32_t& ir, int32_t& is) {
  tipo_stazione& S = stazione_in_corso();
  const int32_t r = riga_corrente;
  const double d = distanze_righe[static_cast<size_t>(r)];
  const double pos = metro_disegno + frazione_metro;
  const bool famiglia23 = k == schema::s23 || k == schema::s2360;
  const bool famiglia_bu2 = k == schema::bu2 || k == schema::bu260;
  const bool divaricati = k == schema::s24 && S.lato_marciapiede != 0;
  const double v = spostamento_laterale_vista;
  auto& c = scostamenti_comunicazioni;

  // 1. Station distances.
  const double di = pos - S.inizio, df = S.fine - pos;
  distanza_inizio_stazione = di;
  distanza_fine_stazione = df;
  arretramento_marciapiedi = S.opzione_1 != 0 ? 70 : 0;
  if (k != schema::bu1)
    for (int n = 0; n < 4; ++n) c[n] = 0;

  // 2. Track offsets.
  double o1 = 0, o2 = 0;
  // The first station row is given offset 0 and sets the flag; later rows get the eased 10 m to
  // the left. Because of that side effect it must run once per row.
  auto o2_binario_laterale = [&](double L, double da_inizio, double a_fine) {
    if (prima_riga_stazione_fatta == 0) {
      prima_riga_stazione_fatta = 1;
      return 0.0;
    }
    return addolcito(-10000, L, da_inizio, a_fine);
  };
  switch (k) {
    case schema::s24:
      if (divaricati) {
        o1 = addolcito(-2500, 80, di, df);
        if (prima_riga_stazione_fatta == 0) {
          prima_riga_stazione_fatta = 1;
          o2 = 0;
        } else {
          o2 = addolcito(-6800, 50, di, df);
        }
      } else {
        // Clearing the flag in the scenario makes deviato false below, so the reference stays on
        // the main track.
        S.binario_laterale = 0;
        if (S.scambi_centrali == 1) {
          // The crossover runs from 100 m before the station centre to 50 m after it. For a centre
          // at 5000, metre 4925 gives m = 25, halfway up the first ramp. Between m = 48 and 102
          // the fixed values hold, which carry the second track group about one track spacing of
          // 4450 mm to the right.
          const double m = pos - S.centro + 100;
          if (m > 0 && m < 150) {
            c[0] = 4440, c[1] = 4460, c[2] = 4360, c[3] = 4360;
            if (m + 2 < 50) {
              const double p = 4450 * g(m, 50);
              c[0] = c[1] = c[3] = p, c[2] = 0.99 * p;
            }
            if (m - 2 > 100) {
              const double p = 4450 * g(150 - m, 50);
              c[0] = c[1] = c[3] = p, c[2] = 0.98 * p;
            }
          }
        }
      }
      break;
    case schema::s23:
    case schema::bu2: o2 = o2_binario_laterale(65, di, df); break;
    case schema::s2360:
    // Adding 50 to both distances starts the ramp 50 m outside the station, so the full offset is
    // reached 110 m inside it.
    case schema::bu260: o2 = o2_binario_laterale(160, di + 50, df + 50); break;
    case schema::bu1: break;
  }
  if (k != schema::bu1) {
    scostamento_binario_stazione_1 = o1;
    scostamento_binario_stazione_2 = o2;
  }

  // 3. Reference line: the projected point at the offset of the train's track.
  const bool deviato = k != schema::bu1 && S.binario_laterale != 0;
  // u is the offset of the track the train uses, and the line through it is the one that is
  // projected exactly.
  const double u = deviato ? o2 : o1;
  const tipo_punto& p0 = punto_linea_vista(metro_disegno);
  const tipo_punto& p1 = punto_linea_vista(int64_t(metro_disegno) + 1);
  const double f = frazione_metro;
  // The fraction moves the point along the segment and u / 1000 shifts it, in metres, along the
  // right-hand normal.
  const double wx = p0.x + (p1.x - p0.x) * f + (p1.y - p0.y) * u / 1000;
  const double wy = p0.y + (p1.y - p0.y) * f - (p1.x - p0.x) * u / 1000;
  delta_x_punto = wx - vista_x;
  delta_y_punto = wy - vista_y;
  coordinata_laterale = delta_x_punto * direzione_vista_dy - delta_y_punto * direzione_vista_dx;
  coordinata_profondita = delta_x_punto * direzione_vista_dx + delta_y_punto * direzione_vista_dy;
  const double P = (centro_orizzontale + 1.2 * std::tan(coordinata_laterale / coordinata_profondita)) * scala_orizzontale;
  x_proiettata = P;
  const double s = 4.45 / d;
  proiezione_larghezza = s;
  // X is the column of offset 0, found by stepping back from the projected track, so that adding u
  // * s returns to P.
  double X = P - u * s;
  // On the diverted track the step back is 8 percent longer: for u = -10000 and s = 0.0445 X lies
  // 481 pixels right of P instead of 445.
  if (deviato && (famiglia23 || famiglia_bu2)) X = P - 1.08 * u * s;
  // View offset -2 widens by 280 mm; the cap of 490 is reached at -3.5, and a positive offset
  // narrows the platform.
  if (k != schema::bu1) allargamento_marciapiede_a = deviato ? std::min(-140 * v, 490.0) : 0;
  const double aA = k == schema::bu1 ? 0 : allargamento_marciapiede_a;

  // 4. Rows off the view.
  fuori_vista = 0;
  // The far rows are tested one by one, and those out of sight are moved to a column left or right
  // of the view, so the outlines keep a point for the row.
  if (r < 10) {
    double tangente = 0.6;
    test_visibile(metro_disegno, tangente);
    if (fuori_vista == 1) X = -100;
    else if (fuori_vista == -1) X = 1000;
  }
  proiezione_x_stazione = X;
  if (k == schema::bu1) proiezione_x = X;

  // 5, 6. Tracks, ballast and limits.
  offsets_riga o;
  const bool unico = numero_binari == 1;
  if (k == schema::s24) {
    // The neighbouring track, 4450 mm to the right, subtracts the offset that the first one adds.
    // With o1 = -2500 the two centres move to -2500 and 6950, which opens the space for the
    // platform between them.
    o.rotaie = {{{o1 - 860, o1 - 670}, {o1 + 670, o1 + 860}, {3500 - o1, 3740 - o1}, {5030 - o1, 5320 - o1},
                 {o2 - 860 + c[2], o2 - 670 + c[3]}, {o2 + 670 + c[2], o2 + 860 + c[1]}, {3500 - o2, 3740 - o2},
                 {5030 - o2, 5320 - o2}}};
    o.superficie = {o1 + 780, o1 - 780, 3660 - o1, 5240 - o1, o2 + 780 + c[1], o2 - 780 + c[0], 3660 - o2, 5240 - o2};
    o.riflessi = {o1 + 780, o1 - 780, 3660 - o1, 5240 - o1, o2 - 780 + c[1], o2 + 780 + c[0], 3660 - o2, 5240 - o2};
    o.fasce = {{{o1 - 1290, o1 + 1290}, {2980 - o1, 5700 - o1}, {o2 - 1290 + c[0], o2 + 1290 + c[0]},
                {2980 - o2, 5700 - o2}}};
    o.massicciata = {o2 - 1930, 6580 - o2};
    o.campi = {o2 - 12930 - 19000, 25580 - o2};
    o.ponte = {o2 - 5530 - 19000, (unico ? 14580 : 18180) - o2};
  } else if (famiglia23) {
    // Eight rail slots are written whatever the layout, so the fixed neighbouring track appears
    // twice, in slots 2 and 3 and in 6 and 7.
    o.rotaie = {{{-860, -670}, {670, 860}, {3500, 3740}, {5030, 5320}, {o2 - 860, o2 - 670}, {o2 + 670, o2 + 860},
                 {3500, 3740}, {5030, 5320}}};
    o.superficie = {780, -780, 3660, 5240, o2 + 780, o2 - 780, 3660, 5240};
    o.riflessi = {780, -780, 3660, 5240, o2 - 780, o2 + 780, 3660, 5240};
    o.fasce = {{{-1290, 1290}, {2980, 5700}, {o2 - 1290, o2 + 1290}, {2980, 5700}}};
    o.massicciata = {o2 - 1930, 6580};
    o.campi = {o2 - 12930 - 19000, 25580};
    o.ponte = {o2 - 5530 - 19000, unico ? 14580.0 : 18180.0};
  } else if (famiglia_bu2) {
    const std::array<double, 2> r4{o2 - 860 + c[2], o2 - 670 + c[3]}, r5{o2 + 670 + c[2], o2 + 860 + c[1]};
    // There is no neighbouring track here: slots 2 to 7 repeat the side track, and the glints of
    // the repeated slots are skipped.
    o.rotaie = {{{-860, -670}, {670, 860}, r4, r5, r4, r5, r4, r5}};
    const double t4 = o2 + 780 + c[1], t5 = o2 - 780 + c[0];
    o.superficie = {780, -780, t5, t4, t4, t5, t5, t4};
    o.riflessi = {780, -780, 0, 0, o2 - 780 + c[1], o2 + 780 + c[0], 0, 0};
    o.riflesso_scritto = {true, true, false, false, true, true, false, false};
    o.fasce = {{{-1290, 1290}, {-1290, 1290}, {o2 - 1290 + c[0], o2 + 1290 + c[0]}, {-1290, 1290}}};
    o.massicciata = {o2 - 1930, 1980};
    o.campi = {o2 - 12930 - 19000, 25580};
    o.ponte = {o2 - 5530 - 19000, unico ? 6580.0 : (k == schema::bu260 ? 18180.0 : 10180.0)};
  } else {
    const std::array<double, 2> r0{-860, -670}, r1{670, 860};
    // The single track fills the eight slots four times over, which leaves no stale rails from
    // another layout in the row.
    o.rotaie = {{r0, r1, r0, r1, r0, r1, r0, r1}};
    o.superficie = {780, -780, -780, 780, 780, -780, -780, 780};
    o.riflessi = {780, -780, 780, -780, 780, -780, 780, -780};
    o.fasce = {{{-1290, 1290}, {-1290, 1290}, {-1290, 1290}, {-1290, 1290}}};
    o.massicciata = {-1930, 1980};
    o.campi = {-12930, 17580};
    o.ponte = {-5530, unico ? 6580.0 : 10180.0};
  }
  scrivi_riga(o, X, s, ir, is);

  // 8. Curve allowances.
  double cA = 0, cB = 0;
  if (curva_stazione > 0) {
    // -1 / s is one pixel expressed in millimetres, and subtracting it moves the edge of platform
    // A one pixel to the right.
    cA = -1 / s;
    // The allowance is 800 up to row 10, 470 at row 11 and 0 from row 27 on, so it affects the
    // distant rows only.
    cB = std::max(0.0, r <= 10 ? 800.0 : 800.0 - 30 * r);
  } else if (curva_stazione < 0) {
    cA = std::max(0.0, r <= 10 ? 700.0 : 700.0 - 20 * r);
  }
  correzione_curva_marciapiede_a = cA;
  correzione_curva_marciapiede_b = cB;

  // 9. Platforms.
  const int32_t y = punti_rotaie[static_cast<size_t>(r)].y;
  auto x = [&](double off) { return CLng(X + off * s); };
  const double arr = arretramento_marciapiedi;

  // Platform A (right of the train's track pair, or the island of the spread layout).
  {
    marciapiede m = marciapiede_a();
    // K is the distance in metres between the station end and the platform's far end, to which
    // arretramento_marciapiedi is added.
    const int32_t K = divaricati ? 45 : 47;
    double retro = 21000, spigolo = 7180 - cA, piede = 6580, h = 500;
    bool sposta_piede = false;  // the wall's foot lies a pixel below the row
    bool altezza_faccia = false;
    if (divaricati) retro = 2400 - o1 - 300 * v, spigolo = o1 + 2110 + aA - cA, piede = o1 + 1900, h = 500 - 0.1 * aA,
                    sposta_piede = true;
    else if (k == schema::s24) sposta_piede = true;
    else if (famiglia23) spigolo = 7180 + aA - cA, altezza_faccia = true;
    else if (famiglia_bu2) spigolo = 2280 + aA - cA, piede = 1980, altezza_faccia = true;
    else retro = estensione_marciapiede_a, spigolo = 2280 - cA, piede = 1980, altezza_faccia = true;
    // In the spread layout the face towards the track is added near the station start or when the
    // view is displaced by less than -0.5; growing rows also get it when curva_stazione is
    // positive.
    const bool bordo_inizio = !divaricati || di < 80 || v < -0.5;
    const bool bordo_crescita = bordo_inizio || (divaricati && curva_stazione > 0);
    if (m.stato == 0 && df > arr + K) {
      m.stato = 1;
      // The true end lies between two rows, so the first pair is moved by the fraction of a row
      // that is missing. The four or five farthest rows do without this correction.
      const double dl = r <= 4 ? 0 : correzione_fine_marciapiede(S.fine - arr - K, -20, r);
      correzione_riga = dl;
      if (k == schema::s24) {
        const int32_t yy = CLng(y + dl);
        const int32_t px = divaricati ? CLng(X + retro * s + 3 * dl) : CLng(X + 21000 * s + 2 * dl);
        aggiungi(m.sup, m.ns, {px, yy}, {x(spigolo), yy});
      } else {
        aggiungi(m.sup, m.ns, {x(retro), y}, {x(spigolo), y});
      }
      if (bordo_inizio) aggiungi(m.bordo, m.nb, m.spigolo(), m.spigolo());
    }
    // This is no else branch: the row that opens the platform adds its corrected end first and
    // then its own regular pair.
    if (m.stato == 1) {
      aggiungi(m.sup, m.ns, {x(retro), y}, {x(spigolo), y});
      if (bordo_crescita) {
        const POINTAPI e = m.spigolo();
        const int32_t dy = sposta_piede ? 1 : 0;
        POINTAPI Q{x(piede), y + dy};
        const POINTAPI primo = m.sup[100];
        // As long as the row is less than h * s pixels below the platform's first corner, the foot
        // of the wall takes that corner's column, so the wall does not stick out past the far end.
        // Row 84 is excluded and keeps its own foot.
        if (primo.y + h * s > y && r < 84) {
          Q.x = primo.x;
          if (altezza_faccia) Q.y = CLng(primo.y + 300 * s);
        }
        aggiungi(m.bordo, m.nb, {e.x, e.y + dy}, Q);
      }
      // Within 40 m of the station start the platform ends. The last pair is moved to the exact
      // end, then the wall is led around the corner to the back edge.
      if (di < 40) {
        const double dl = r <= 5 ? 0 : correzione_fine_marciapiede(S.inizio + 40, -20, r);
        correzione_riga = dl;
        POINTAPI& b = m.retro();
        POINTAPI& e = m.spigolo();
        b.y = CLng(b.y + dl);
        e.y = CLng(e.y + dl);
        if (m.nb > 0) m.p_bordo() = {e.x, e.y + 1};
        aggiungi(m.bordo, m.nb, {e.x + 1, e.y + 1}, {e.x, CLng(e.y + 400 * s)});
        // The lower edge must be read before the next aggiungi, which makes q_bordo refer to the
        // new pair.
        const int32_t yq = m.q_bordo().y;
        aggiungi(m.bordo, m.nb, {b.x, b.y + 1}, {b.x, yq});
        m.stato = 3;
      }
    }
  }

  // Platform B (left of the train's track, or between the main track and the side track).
  {
    marciapiede m = marciapiede_b();
    double oB = o2;
    // The tracks above were placed with the eased offset, but the platform takes the full -6800,
    // and the shared offset is overwritten with it. An exception is made for rows 0 to 2 once the
    // platform has begun.
    if (divaricati && (r > 2 || (m.stato == 0 && r <= 4))) {
      oB = -6800;
      scostamento_binario_stazione_2 = oB;
    }
    double aB = 0, retro = 0, spigolo = 0, piede = -1900, h = 500 - 0.2 * aA;
    int32_t N = 60;
    if (k == schema::s24) {
      aB = divaricati ? std::max(160 * v, -850.0) : -850;
      retro = divaricati ? oB - 19000 : oB - 27000;
      spigolo = oB - aB - 2980 + cB;
      piede = oB - 1900;
      N = divaricati ? 55 : 48;
    } else if (k == schema::bu1) {
      retro = -estensione_marciapiede_b;
      spigolo = cB - 2130;
      h = 500;
    } else {
      // View offset 0 gives -850 and puts the edge at -2130 from the main track; the lower limit
      // of -1100 brings it no closer than -1880, before the curve allowance.
      aB = std::max(160 * v - 850, -1100.0);
      retro = oB + 2000;
      spigolo = -2980 - aB + cB;
    }
    if (k != schema::bu1) allargamento_marciapiede_b = aB;
    // The far end uses 47 m in every layout; N applies to the near end alone.
    if (m.stato == 0 && df > arr + 47) {
      m.stato = 1;
      const double dl = r <= 4 ? 0 : correzione_fine_marciapiede(S.fine - arr - 47, -20, r);
      correzione_riga = dl;
      const int32_t yy = CLng(y + dl);
      aggiungi(m.sup, m.ns, {CLng(X + retro * s - 3 * dl), yy}, {CLng(X + spigolo * s - dl), yy});
      // Passing the same point twice starts the wall with zero height.
      aggiungi(m.bordo, m.nb, m.spigolo(), m.spigolo());
    }
    if (m.stato == 1) {
      aggiungi(m.sup, m.ns, {x(retro), y}, {x(spigolo), y});
      const POINTAPI e = m.spigolo();
      POINTAPI Q{x(piede), y};
      const POINTAPI primo = m.sup[100];
      if (primo.y + h * s > y && r < 84) Q.x = primo.x;
      aggiungi(m.bordo, m.nb, e, Q);
      if (di < N) {
        // Nearer than row 11 the correction is 2 pixels per row step, otherwise 1.
        const double dl = r <= 4 ? 0 : correzione_fine_marciapiede(S.inizio + N, r > 11 ? -20 : -10, r);
        correzione_riga = dl;
        POINTAPI& b = m.retro();
        POINTAPI& e2 = m.spigolo();
        // This takes the back corner of the pair before the last one, and must be read before b.x
        // is shifted below.
        const int32_t retro_precedente = m.ns > 1 ? m.sup[static_cast<size_t>(101 - m.ns)].x : b.x;
        b.x = CLng(b.x - 5 * dl);
        b.y = CLng(b.y + dl);
        e2.y = CLng(e2.y + dl);
        const bool s24 = k == schema::s24;
        aggiungi(m.bordo, m.nb, {e2.x, e2.y + 1}, {e2.x, CLng(e2.y + (s24 ? 550 : 450) * s)});
        // Both copies are taken after the near-end pair was added, so the closing pair continues
        // at that pair's heights.
        const POINTAPI pp = m.p_bordo(), pq = m.q_bordo();
        if (s24) aggiungi(m.bordo, m.nb, {b.x, pp.y}, {b.x, pq.y});
        else {
          // Taking the column further left lets the end wall cover the back edge of the previous
          // row too.
          const int32_t bx = std::min(b.x, retro_precedente);
          aggiungi(m.bordo, m.nb, {bx, pp.y - 1}, {bx, pq.y});
        }
        m.stato = 3;
      }
    }
  }
}

}  // namespace

// Converts the distance between metre E and row r into pixels, with k / 10 pixels per row step. If
// E is 102 m ahead, the row 100 m ahead and the next row 4 m nearer, passo is 40 and k = -20 gives
// 2 * -20 / 40 = -1, one pixel up. The row limit of 83 keeps r + 1 within the 85 rows.
double correzione_fine_marciapiede(double E, double k, int32_t r) {
  if (r < 0 || r >= 84) return 0;
  const double dr = distanze_righe[static_cast<size_t>(r)];
  // The cast drops the fraction, so rows less than one unit apart give 0 and leave through the
  // test below instead of dividing by it.
  const int16_t passo = static_cast<int16_t>(distanze_righe[static_cast<size_t>(r)] - distanze_righe[static_cast<size_t>(r + 1)]);
  if (passo == 0) return 0;
  return (E - posizione_treno - dr / 10) * k / passo;
}

// The entry points differ in the layout alone, so they can alternate from row to row while sharing
// the caller's two counters.
void stazione24(int32_t& ir, int32_t& is) { riga(schema::s24, ir, is); }
void stazione23(int32_t& ir, int32_t& is) { riga(schema::s23, ir, is); }
void stazione2360(int32_t& ir, int32_t& is) { riga(schema::s2360, ir, is); }
void stazionebu2(int32_t& ir, int32_t& is) { riga(schema::bu2, ir, is); }
void stazionebu260(int32_t& ir, int32_t& is) { riga(schema::bu260, ir, is); }
void stazionebu1(int32_t& ir, int32_t& is) { riga(schema::bu1, ir, is); }

}  // namespace vardomix
