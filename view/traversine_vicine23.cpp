/*
 * Each step of the loop covers half a metre: it works out the track offsets, projects the line
 * point and appends two or four quadrilaterals to one array, which is drawn after the loop and
 * before the distant bands. Offsets across the track are in millimetres and become pixels through
 * the scale w. The half-metre step reuses the curve factor and corrections of the whole-metre step
 * before it, so the two must stay in that order.
 */
#include "view/traversine_vicine23.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/riempimenti.h"
#include "view/colori_scena.h"
#include "view/letto_binario.h"
#include "view/proiezione.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

constexpr double A = 4450;  // mm: spacing of the two line tracks

double e(double x) { return rampa_transizione(x); }

double spessore(double distanza) {
  if (distanza < 13) return 3;
  if (distanza < 15) return 2;
  if (distanza < 17) return 1;
  return 0;
}

// The offsets run round the outline, left to right on Y1 and right to left on Y2, so that the
// sides do not cross.
void quadrilatero(POINTAPI* q, double X, double w, int32_t Y1, int32_t Y2, const double (&v)[4]) {
  q[0] = {CLng(X + w * v[0]), Y1};
  q[1] = {CLng(X + w * v[1]), Y1};
  q[2] = {CLng(X + w * v[2]), Y2};
  q[3] = {CLng(X + w * v[3]), Y2};
}

}  // namespace

void traversine_vicine23() {
  // An index outside the scenario falls back to entry 0 so that S can be bound; entry 0 itself
  // counts as open line.
  const int32_t i = stazione_corrente >= 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  const tipo_stazione& S = scenario.stazioni[static_cast<size_t>(i)];
  const bool in_stazione = stazione_corrente > 0;
  const bool unico = traversine_binario_unico != 0;
  const int32_t P = posizione_treno_intera;
  numero_fasce_lontane = 2;
  // Counts quadrilaterals and must match the loop: 13 metres by 2 steps by 2 tracks is 52. With
  // four tracks it is 104, which takes 416 points.
  numero_traversine_vicine = 52;
  if (in_stazione && (S.scambi_esterni != 0 || S.codice_scambi != 0)) {
    numero_fasce_lontane = 4;
    if (S.inizio - 220 < P) numero_traversine_vicine = 104;
  }
  const bool quattro = numero_traversine_vicine == 104;
  int32_t E = 0;
  test_curva(E, CLng(posizione_treno));
  double c1 = 0, c2 = 0, c3 = 0, fattore = 1;
  size_t k = 0;
  // The sleepers of metre P + 10 would not be drawn: the loop stops at P + 11.
  for (int32_t m = P + 23; m >= P + 11; --m) {
    for (int mezzo = 0; mezzo <= 1; ++mezzo) {
      const double p = mezzo ? m - 0.5 : m;
      double F = binari12_calcola(mezzo ? m - 0.5 - 1e-8 : p);
      if (in_stazione) {
        if (S.inizio - 150 <= m && m <= S.fine + 50) {
          F = 0;
        } else if (numero_binari == 1) {
          double v = S.inizio - p - 150;
          if (v > 0 && v < 49) F = e(v / 50);
          v = p - S.fine - 50;
          if (v > 0 && v < 49) F = e(v / 50);
        }
      }
      fattore_transizione_binari = F;
      double d = 0, s = 0;
      double w = mezzo ? 0.445 / (p - posizione_treno - 1e-8) : 0.445 / (p - posizione_treno + 1e-8);
      if (in_stazione) {
        const double G = (S.codice_scambi == 2 || S.codice_scambi == 4) ? 50 : 0;
        if (S.inizio - G < p && p < S.fine + G && S.caratteristica_3 == 0) {
          double x = 0, y = 0, L = 0;
          if (S.codice_scambi == 3) x = p - S.inizio, y = S.fine - p, L = 65;
          if (S.codice_scambi == 4) x = p - S.inizio + 50, y = S.fine - p + 50, L = 160;
          if (L > 0) {
            // The full swing holds between the ramps; where both ramps apply, the one at the
            // station end wins because it is assigned last.
            d = -10000;
            distanza_fine_stazione = y;
            if (x < L) d = -10000 * e(x / L);
            if (y < L) d = -10000 * e(y / L);
          }
        } else {
          if (S.scambi_centrali == 1) {
            const double c = p + 100 - S.centro;
            if (c > 0 && c < 150) {
              if (c < 50) s = A * e(c / 50);
              if (c > 100) s = A * e((150 - c) / 50);
            }
          }
          const double v = p + 200 - S.inizio;
          // With S.inizio at 1000 this window runs from 800 to 950: one ramp before 850, another
          // after 900, and between them s keeps its earlier value.
          if (v > 0 && v < 150) {
            if (v < 50) s = A * e(v / 50);
            if (v > 100) s = A * e((150 - v) / 50);
          }
          const double u = p - S.fine - 50;
          distanza_fine_stazione = u;
          if (u > 0 && u < 150) {
            if (u < 50) s = A * e((50 - u) / 50);
            if (u > 100) s = A * e((u - 100) / 50);
          }
        }
      }
      if (numero_binari == 1) s = 0;
      scostamento_binario_stazione_1 = 0;
      scostamento_binario_stazione_2 = d;
      scostamenti_comunicazioni.traversine_3 = s;
      if (!mezzo) {
        double kk = 1;
        const double a_fine = S.fine - posizione_treno;
        // The factor dips to 0.95 at 40 m from the station end and is back to 1 at 25 m and 55 m.
        if (a_fine > 25 && a_fine < 55) kk = 0.95 + 0.05 * std::fabs(a_fine - 40) / 15;
        const double z = E > 0 ? 0.00015 : 0.0001;
        fattore = kk * (1 - E * spostamento_laterale_vista * z);
      }

      const tipo_punto& q0 = punto_linea_vista(m);
      const tipo_punto& q1 = punto_linea_vista(int64_t(m) + 1);
      double qx = q0.x, qy = q0.y;
      if (mezzo) qx -= 0.5 * (q1.x - q0.x), qy -= 0.5 * (q1.y - q0.y);
      const bool su_deviato = in_stazione && S.binario_laterale != 0;
      const double o = su_deviato ? d : 0;
      trasforma_coordinate(x_proiettata, y_proiettata, qx + (o / 1000) * (q1.y - q0.y), qy - (o / 1000) * (q1.x - q0.x), 0);
      if (su_deviato) w *= fattore;
      proiezione_larghezza = w;
      // The projected point lies on the shifted track; removing o * w brings X back to the origin
      // of the offsets, so t3, which includes d, lands on the side track.
      const double X = (centro_orizzontale + x_proiettata) * scala_orizzontale - o * w;
      proiezione_x = X;
      proiezione_y = (centro_verticale + y_proiettata) * scala_verticale;
      proiezione_y2 = proiezione_y + spessore(distanza_punto);
      // Zero at pixel 300 and 1 at pixel 600, where the Y1 corners of track 1 move 100 mm left,
      // towards the middle, while the Y2 corners stay.
      const double L1 = (X - 300) / 300, L2 = (X + w * (s + d) - 300) / 300;
      inclinazione_traversine_1 = L1;
      inclinazione_traversine_2 = L2;
      if (!mezzo) {
        c1 = c2 = c3 = 0;
        if (su_deviato) c1 = -0.075 * d, c2 = -0.064 * d, c3 = -0.081 * d;
      }
      const int32_t Y1 = CLng(proiezione_y), Y2 = CLng(proiezione_y2);
      POINTAPI* out = punti_traversine_vicine.data() + k;
      const double t1[4] = {-1290 - 100 * L1 + c1, 1290 - 100 * L1 + c1, 1330 + c1, -1330 + c1};
      // F blends track 2 into track 1: with L1 and c2 at zero the first corner is at 2980 for F =
      // 0, 845 for F = 0.5 and -1290 for F = 1.
      const double t2[4] = {(1 - F) * (2980 + c2) + F * (-1290 - 100 * L1), (1 - F) * (5650 + c2) + F * (1290 - 100 * L1),
                            (1 - F) * (5750 + c2) + F * 1330, (1 - F) * (3060 + c2) + F * (-1330)};
      const double t = s + d;
      const double t3[4] = {t - 1290 - 100 * L2 + c3, t + 1290 - 150 * L2 + c3, t + 1330 + c3, t - 1330 + c3};
      const double t4[4] = {(1 - F) * (2980 + c2) + F * (s - 1290 - 100 * L2),
                            (1 - F) * (5650 + c2) + F * (s + 1290 - 150 * L2), (1 - F) * (5750 + c2) + F * (s + 1330),
                            (1 - F) * (3060 + c2) + F * (s - 1330)};
      quadrilatero(out, X, w, Y1, Y2, t1);
      quadrilatero(out + 4, X, w, Y1, Y2, unico ? t1 : t2);
      k += 8;
      if (quattro) {
        quadrilatero(out + 8, X, w, Y1, Y2, t3);
        quadrilatero(out + 12, X, w, Y1, Y2, unico ? t3 : t4);
        k += 8;
      }
    }
  }
  // The flag serves one call only, so it has to be set again before each drawing that needs it.
  traversine_binario_unico = 0;
  penna_scena(colore_traversine);
  proc_traversine_segmenti(punti_traversine_vicine, numero_traversine_vicine);
  penna_scena(colore_traversine_sfumate);
  proc_traversine_polilinee(88, punti_traversine_lontane, numero_fasce_lontane, 0);
}

}  // namespace vardomix
