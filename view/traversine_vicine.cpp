/*
 * Builds the sleepers from about 11 to 23 m ahead as quadrilaterals, at whole and half metres, and
 * draws them together with the more distant sleeper bands. The line's routine works out the
 * lateral shifts of up to four tracks from the station layout and fills the shared buffer from far
 * to near. The junction's routine then overwrites the metres its track reaches and keeps the
 * others, so the line's sleepers must already be there in the 52-sleeper layout. Distant bands and
 * junction outlines are used as they stand in their buffers.
 */
#include "view/traversine_vicine.h"

#include <cmath>
#include <cstdlib>
#include <span>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/riempimenti.h"
#include "scenery/track/stato_track.h"
#include "view/colori_scena.h"
#include "view/letto_binario.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

constexpr double A = 4450;  // mm: spacing of the two line tracks

// P + 9 of the previous call, for the central-crossover test.
int32_t metro_precedente = 0;

const tipo_stazione& stazione_attuale() {
  const int32_t i = stazione_corrente >= 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  return scenario.stazioni[static_cast<size_t>(i)];
}

double e(double x) { return rampa_transizione(x); }

// Near edge of a sleeper this close lies a few rows below its far edge.
double spessore(double distanza) {
  // Result in px, with strict limits: 12.9 m gives 3, 13 m gives 2, and from 17 m the
  // quadrilateral is flat.
  if (distanza < 13) return 3;
  if (distanza < 15) return 2;
  if (distanza < 17) return 1;
  return 0;
}

// X is a screen x in px, w the px per mm at that distance, and a to d are lateral offsets in mm: a
// and b for the far edge, c and d for the near one, going round the outline. With X = 300 and w =
// 0.04, an offset of 1330 lands at 353.
void quadrilatero(POINTAPI* q, double X, double w, double y1, double y2, double a, double b, double c, double d) {
  const int32_t Y1 = CLng(y1), Y2 = CLng(y2);
  q[0] = {CLng(X + w * a), Y1};
  q[1] = {CLng(X + w * b), Y1};
  q[2] = {CLng(X + w * c), Y2};
  q[3] = {CLng(X + w * d), Y2};
}

}  // namespace

void traversine_vicine() {
  const tipo_stazione& S = stazione_attuale();
  const bool in_stazione = stazione_corrente > 0;
  const int32_t P = posizione_treno_intera;
  numero_fasce_lontane = 2;
  numero_traversine_vicine = 52;
  if (in_stazione && (S.scambi_esterni != 0 || S.codice_scambi != 0)) {
    numero_fasce_lontane = 4;
    // The 13 metres of the loop give 26 positions; two tracks make 52 sleepers, four make 104,
    // which fills the buffer exactly.
    if (S.inizio - 220 < P) numero_traversine_vicine = 104;
  }
  if (S.scambi_centrali == 1 && S.inizio < metro_precedente && metro_precedente < S.fine) {
    numero_fasce_lontane = 4;
    numero_traversine_vicine = 104;
  }
  const int32_t binari = numero_traversine_vicine == 104 ? 4 : 2;
  size_t k = 0;  // next point of punti_traversine_vicine
  // The sleepers of metre P + 10 would not be drawn: the loop stops at P + 11.
  for (int32_t m = P + 23; m >= P + 11; --m) {
    for (int mezzo = 0; mezzo <= 1; ++mezzo) {
      const double p1 = mezzo ? m - 0.50000001 : m;
      const double p2 = mezzo ? m - 0.5 : m;
      double F = binari12_calcola(p1);
      if (in_stazione) {
        // From 150 m before the station to 50 m after it the tracks keep full spacing. On a single
        // line the ramps just outside open and close it: with S.inizio = 1000, p1 = 825 gives v =
        // 25 and F = e(0.5).
        if (S.inizio - 150 <= m && m <= S.fine + 50) {
          F = 0;
        } else if (numero_binari == 1) {
          double v = S.inizio - p1 - 150;
          if (v > 0 && v < 49) F = e(v / 50);
          v = p1 - S.fine - 50;
          if (v > 0 && v < 49) F = e(v / 50);
        }
      }
      fattore_transizione_binari = F;
      double a = 0, d = 0, s = 0;
      const double w = mezzo ? 0.445 / (m - posizione_treno - 0.50000001) : 0.445 / (m - posizione_treno + 1e-8);
      proiezione_larghezza = w;
      if (in_stazione) {
        const double G = S.codice_scambi == 2 ? 50 : 0;
        if (S.inizio - G < p2 && p2 < S.fine + G && S.caratteristica_3 == 0) {
          double x = 0, y = 0, La = 0, Ld = 0;
          // x and y are the distances from the two ends of the widened stretch, which code 2
          // extends by 50 m each way. Near an end the shifts are ramped: with code 1 and x = 40, a
          // is -2500 * e(0.5) and d is -6800 * e(0.8). The test on y comes last, so it wins where
          // both ramps overlap.
          if (S.codice_scambi == 1) x = p2 - S.inizio, y = S.fine - p2, La = 80, Ld = 50;
          if (S.codice_scambi == 2) x = p2 - S.inizio + 50, y = S.fine - p2 + 50, La = 160, Ld = 120;
          if (S.codice_scambi == 1 || S.codice_scambi == 2) {
            distanza_fine_stazione = y;
            a = -2500;
            if (x < La) a = -2500 * e(x / La);
            if (y < La) a = -2500 * e(y / La);
            d = -6800;
            if (x < Ld) d = -6800 * e(x / Ld);
            if (y < Ld) d = -6800 * e(y / Ld);
          }
          if (S.lato_marciapiede == 0) a = 0;
        } else {
          // Track 3 serves as the crossover: s = 0 lays it on track 1, s = A carries it over to
          // track 2. The two 50 m ramps run in opposite directions, and in the 50 m between them s
          // stays 0, hiding it under track 1. With S.inizio = 1000, p2 = 825 and 925 both give
          // 4450 * e(0.5), while 875 gives 0.
          if (S.scambi_centrali == 1) {
            const double c = p2 + 100 - S.centro;
            if (c > 0 && c < 150) {
              if (c < 50) s = A * e(c / 50);
              if (c > 100) s = A * e((150 - c) / 50);
            }
          }
          const double v = p2 + 200 - S.inizio;
          if (v > 0 && v < 150) {
            if (v < 50) s = A * e(v / 50);
            if (v > 100) s = A * e((150 - v) / 50);
          }
          const double u = p2 - S.fine - 50;
          distanza_fine_stazione = u;
          if (u > 0 && u < 150) {
            if (u < 50) s = A * e((50 - u) / 50);
            if (u > 100) s = A * e((u - 100) / 50);
          }
        }
      }
      // With one track there is no second track to cross to.
      if (numero_binari == 1) s = 0;
      scostamento_binario_stazione_1 = a;
      scostamento_binario_stazione_2 = d;
      scostamenti_comunicazioni.traversine_3 = s;

      const tipo_punto& q0 = punto_linea_vista(m);
      const tipo_punto& q1 = punto_linea_vista(int64_t(m) + 1);
      double qx = q0.x, qy = q0.y;
      if (mezzo) qx -= 0.5 * (q1.x - q0.x), qy -= 0.5 * (q1.y - q0.y);
      const double o = (in_stazione && S.binario_laterale != 0) ? d : a;
      // The point is moved sideways by o, turned from mm into metres along the normal of the line,
      // and projected there. X then has o * w taken off, because the quadrilaterals add the shift
      // again: with o = a the centre X + w * a falls back on the projected point.
      trasforma_coordinate(x_proiettata, y_proiettata, qx + (o / 1000) * (q1.y - q0.y), qy + (o / 1000) * (q0.x - q1.x), 0);
      const double X = (centro_orizzontale + x_proiettata) * scala_orizzontale - o * w;
      proiezione_x = X;
      proiezione_y = (centro_verticale + y_proiettata) * scala_verticale;
      proiezione_y2 = proiezione_y + spessore(distanza_punto);
      // The lean is 0 at the middle of the 600 px view and -1 or +1 at its edges. It moves the far
      // corners towards the middle: at x = 450, L1 = 0.5 shifts them 50 mm to the left.
      const double L1 = (X + w * a - 300) / 300, L2 = (X + w * (s + d) - 300) / 300;
      inclinazione_traversine_1 = L1;
      inclinazione_traversine_2 = L2;
      const double y1 = proiezione_y, y2 = proiezione_y2;
      POINTAPI* out = punti_traversine_vicine.data();
      quadrilatero(out + k, X, w, y1, y2, a - 1290 - 100 * L1, a + 1290 - 100 * L1, a + 1330, a - 1330);
      // F blends track 2 from its own place (F = 0) to exactly track 1's quadrilateral (F = 1).
      // Its shift is -a, so the two tracks move apart: a = -2500 puts its far edge at 5480 to 8150
      // mm.
      quadrilatero(out + k + 4, X, w, y1, y2, (1 - F) * (2980 - a) + F * (a - 1290 - 100 * L1),
                   (1 - F) * (5650 - a) + F * (a + 1290 - 100 * L1), (1 - F) * (5750 - a) + F * (a + 1330),
                   (1 - F) * (3060 - a) + F * (a - 1330));
      k += 8;
      if (binari == 4) {
        const double t = s + d;
        quadrilatero(out + k, X, w, y1, y2, t - 1290 - 100 * L2, t + 1290 - 150 * L2, t + 1330, t - 1330);
        quadrilatero(out + k + 4, X, w, y1, y2, (1 - F) * (2980 - d) + F * (t - 1290 - 100 * L2),
                     (1 - F) * (5650 - d) + F * (t + 1290 - 150 * L2), (1 - F) * (5750 - d) + F * (t + 1330),
                     (1 - F) * (3060 - d) + F * (t - 1330));
        k += 8;
      }
    }
  }
  // Kept for the central-crossover test of the next call, which therefore works with the previous
  // position.
  metro_precedente = P + 9;
  penna_scena(colore_traversine);
  proc_traversine_segmenti(punti_traversine_vicine, numero_traversine_vicine);
  penna_scena(colore_traversine_sfumate);
  proc_traversine_polilinee(88, punti_traversine_sfumate_lontane, numero_fasce_lontane, 0);
}

void traversine_vicine_bivio(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(bivi.size())) return;
  const tipo_bivio& bv = bivi[static_cast<size_t>(n)];
  const int32_t P = posizione_treno_intera;
  const bool due = numero_binari == 2;
  size_t k = 0;
  // Advancing k in the loop header keeps the slots in step with the metres even when continue
  // skips one.
  for (int32_t m = P + 23; m >= P + 11; --m, k += 16) {
    const int64_t j = int64_t(m) - bv.posizione;
    int64_t i0 = 0, i1 = 0;
    // The indices are chosen so that J1 - J0 points forward along the line in both directions,
    // which lets the half-metre step below be subtracted alike. With the junction at 1000 and m =
    // 990, the second case gives i0 = 11 and i1 = 10.
    if (bv.direzione == 0 && j > 0) i0 = j, i1 = j + 1;
    else if (bv.direzione != 0 && j <= 0) i0 = 1 - j, i1 = -j;
    else continue;  // the junction track does not reach this metre: its slots keep the line's sleepers
    const tipo_punto& J0 = punto_bivio_vista(n, i0);
    const tipo_punto& J1 = punto_bivio_vista(n, i1);
    const bool piega = bv.direzione == 1 && j < 1;
    const tipo_punto& l0 = punto_linea_vista(m);
    const tipo_punto& l1 = punto_linea_vista(int64_t(m) + 1);
    const tipo_punto& Jd = punto_bivio_vista(n, std::llabs(j));
    const double D = std::hypot(l0.x - Jd.x, l0.y - Jd.y);

    // Whole-metre sleepers.
    double w = 0.445 / (m - posizione_treno + 1e-8);
    trasforma_coordinate(x_proiettata, y_proiettata, J0.x, J0.y, 0);
    double X = (centro_orizzontale + x_proiettata) * scala_orizzontale;
    double tangente = 1.1;
    test_visibile_bivio(n, static_cast<int32_t>(std::llabs(j)), tangente);
    // Copied at once because the half-metre sleepers use the same result. The replacement centres
    // -1000 and 1500 put the whole quadrilateral outside the view.
    const int32_t fuori = fuori_vista;
    if (fuori == 1) X = -1000;
    else if (fuori == -1) X = 1500;
    if (piega) {
      X += w * D * curvatura_bivi[static_cast<size_t>(n)];
      // Gives up the whole call before any drawing; slots already overwritten stay so.
      if (std::fabs(X) > 3000) return;
    }
    // The height comes from the line's point, so junction sleepers share the screen rows of the
    // line's sleepers.
    trasforma_coordinate(x_proiettata, y_proiettata, l0.x, l0.y, 0);
    double y1 = (centro_verticale + y_proiettata) * scala_verticale;
    double y2 = y1 + spessore(distanza_punto);
    POINTAPI* out = punti_traversine_vicine.data() + k;
    quadrilatero(out, X, w, y1, y2, -1290, 1290, 1330, -1330);
    if (due) quadrilatero(out + 4, X, w, y1, y2, 2980, 5650, 5750, 3060);
    else quadrilatero(out + 4, X, w, y1, y2, -1290, 1290, 1330, -1330);

    // Half-metre sleepers.
    w = 0.445 / (m - posizione_treno - 0.50000001);
    trasforma_coordinate(x_proiettata, y_proiettata, J0.x - 0.5 * (J1.x - J0.x), J0.y - 0.5 * (J1.y - J0.y), 0);
    X = (centro_orizzontale + x_proiettata) * scala_orizzontale;
    if (piega) X += w * D * curvatura_bivi[static_cast<size_t>(n)];
    if (fuori == 1) X = -1000;
    else if (fuori == -1) X = 1500;
    trasforma_coordinate(x_proiettata, y_proiettata, l0.x - 0.5 * (l1.x - l0.x), l0.y - 0.5 * (l1.y - l0.y), 0);
    y1 = (centro_verticale + y_proiettata) * scala_verticale;
    y2 = y1 + spessore(distanza_punto);
    quadrilatero(out + 8, X, w, y1, y2, -1290, 1290, 1330, -1330);
    if (due) quadrilatero(out + 12, X, w, y1, y2, 2980, 5650, 5750, 3060);
    else quadrilatero(out + 12, X, w, y1, y2, -1290, 1290, 1330, -1330);
  }
  penna_scena(colore_traversine);
  proc_traversine_segmenti(punti_traversine_vicine, 52);
  penna_scena(colore_traversine_sfumate);
  riempimento_scena(colore_traversine_sfumate);
  const int32_t b = righe_traversine_bivio;
  if (b >= 1 && b <= 50) {
    // The outlines grow outwards from the middle of their 100-point blocks: b = 10 takes points 41
    // to 60, and 141 to 160 for the second track. The limit of 50 keeps the two blocks apart.
    risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(punti_poligono).subspan(size_t(51 - b)), 2 * b);
    if (due) risultato_api = Polygon(tela_scena, std::span<const POINTAPI>(punti_poligono).subspan(size_t(151 - b)), 2 * b);
  }
}

}  // namespace vardomix
