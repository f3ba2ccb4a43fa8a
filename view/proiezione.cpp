/*
 * Turns route metres, junction metres and free world points into screen positions. A route point
 * is shifted sideways along the normal of its track segment, rotated into the view direction and
 * scaled by distance; a second point w metres aside and 1 m lower yields the local pixel scale.
 * The results and the intermediate values go to shared variables, so a caller must read them
 * before the next projection. The file also holds a line intersection and the lateral offset of
 * station elements.
 */
#include "view/proiezione.h"

#include <cmath>
#include <cstdlib>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/ricerca_oggetti.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Screen position of one point from its world offset; leaves the intermediate results.
struct punto_schermo {
  double x, y;
};

// Lateral offset is positive to the right and altezza_occhio is how far the point lies below the
// eye, so a positive y goes down the screen. A point 3 m below the eye and 36 m straight ahead
// gets 3 * 1.2 / 36 = 0.1 before centring and scaling. epsilon keeps the ratio finite for a point
// exactly abreast of the camera.
punto_schermo proietta(double X, double Y, double altezza_occhio, double epsilon, bool con_tangente) {
  delta_x_punto = X;
  delta_y_punto = Y;
  coordinata_laterale = direzione_vista_dy * X - direzione_vista_dx * Y;
  coordinata_profondita = direzione_vista_dy * Y + direzione_vista_dx * X + epsilon;
  // This is the ratio of lateral offset to depth, used as if it were an angle; without
  // con_tangente it goes into x directly, which is close to the tangent for small values.
  angolo_appoggio = coordinata_laterale / coordinata_profondita;
  x_proiettata = (con_tangente ? std::tan(angolo_appoggio) : angolo_appoggio) * 1.2;
  distanza_punto = std::sqrt(X * X + Y * Y);
  y_proiettata = altezza_occhio * 1.2 / (std::cos(angolo_appoggio) * distanza_punto);
  return {(centro_orizzontale + x_proiettata) * scala_orizzontale, (centro_verticale + y_proiettata) * scala_verticale};
}

void risultati_coppia(punto_schermo a, punto_schermo b, int32_t w) {
  proiezione_x = a.x;
  proiezione_y = a.y;
  proiezione_x2 = b.x;
  proiezione_y2 = b.y;
  proiezione_larghezza = proiezione_x2 - proiezione_x;
  // With w = -1 the second point lies to the left and the difference comes out negative; the sign
  // change makes the width usable as pixels per metre for either side.
  if (w < 0) proiezione_larghezza = -proiezione_larghezza;
  proiezione_altezza = proiezione_y2 - proiezione_y;
  proiezione_altezza_ridotta = proiezione_altezza / 1.35;
}

const tipo_punto origine{};

}  // namespace

// The index is 64 bits wide so that callers can ask for i + 1 at the largest int32_t. The empty
// test must come first, because the clamp below would otherwise produce index -1.
const tipo_punto& punto_linea_vista(int64_t i) {
  if (punti_linea.empty()) return origine;
  if (i < 0) i = 0;
  if (static_cast<size_t>(i) >= punti_linea.size()) i = static_cast<int64_t>(punti_linea.size()) - 1;
  return punti_linea[static_cast<size_t>(i)];
}

const tipo_punto& punto_bivio_vista(int32_t n, int64_t k) {
  if (n < 0 || n >= static_cast<int32_t>(bivi.size())) return origine;
  const auto& punti = bivi[static_cast<size_t>(n)].punti;
  if (k < 0) k = 0;
  if (static_cast<size_t>(k) >= punti.size()) k = static_cast<int64_t>(punti.size()) - 1;
  return punti[static_cast<size_t>(k)];
}

void proietta_punto(int32_t i, double q, double h, int32_t w) {
  const tipo_punto& p0 = punto_linea_vista(i);
  const tipo_punto& p1 = punto_linea_vista(int64_t(i) + 1);
  // (ax, ay) is the segment turned a quarter to the right: a track running along +y from (0, 0) to
  // (0, 1) gives (1, 0). With points 1 m apart, q therefore counts metres. At the last route point
  // both ends clamp to the same point, the normal is zero and q has no effect.
  const double ax = p1.y - p0.y, ay = p0.x - p1.x;
  // First point, then the second, whose intermediate results are the ones left behind.
  const punto_schermo a = proietta(p0.x + q * ax - vista_x, p0.y + q * ay - vista_y, 3 - h, 1e-13, true);
  const punto_schermo b =
      proietta(p0.x + (q + w) * ax - vista_x, p0.y + (q + w) * ay - vista_y, 3 - h + 1, 1e-12, true);
  risultati_coppia(a, b, w);
}

void proietta_punto_bivio(int32_t i, double q, double h, int32_t w, int32_t n) {
  // An unknown junction falls back to junction 0 here, whereas punto_bivio_vista answers it with
  // the origin.
  if (n < 0 || n >= static_cast<int32_t>(bivi.size())) n = 0;
  const tipo_bivio& bv = bivi[static_cast<size_t>(n)];
  // Junction points are counted away from posizione, forwards for direction 0 and backwards
  // otherwise. With posizione 1200, metre 1230 of direction 0 gives points 30 and 31, and metre
  // 1170 of direction 1 gives 30 and 29. The segment thus runs towards rising line metres in both
  // cases, which keeps positive q on the right.
  const int64_t b = bv.direzione == 0 ? int64_t(i) - bv.posizione : int64_t(bv.posizione) - i;
  const int64_t succ = bv.direzione == 0 ? b + 1 : b - 1;
  const tipo_punto& p0 = punto_bivio_vista(n, b);
  const tipo_punto& p1 = punto_bivio_vista(n, succ);
  const double ax = p1.y - p0.y, ay = p0.x - p1.x;
  const punto_schermo a = proietta(p0.x + q * ax - vista_x, p0.y + q * ay - vista_y, 3 - h, 1e-13, false);
  const punto_schermo c =
      proietta(p0.x + (q + w) * ax - vista_x, p0.y + (q + w) * ay - vista_y, 3 - h + 1, 1e-12, false);
  risultati_coppia(a, c, w);
  // The distance is measured from the line point of metro_disegno, not of i, so that variable must
  // already hold the metre being drawn.
  const tipo_punto& l = punto_linea_vista(metro_disegno);
  const double d = std::hypot(p0.x - l.x, p0.y - l.y);
  // Only proiezione_x is shifted, after the width was taken from the unshifted pair; proiezione_x2
  // keeps its place.
  if (bv.direzione == 1) proiezione_x += proiezione_larghezza * d * curvatura_bivi[static_cast<size_t>(n)] * 0.0006;
}

void proietta_punto_rapido(int32_t i, double q, double h, int32_t w) {
  const tipo_punto& p0 = punto_linea_vista(i);
  const tipo_punto& p1 = punto_linea_vista(int64_t(i) + 1);
  const double ax = p1.y - p0.y, ay = p0.x - p1.x;
  auto uno = [&](double offset, double altezza) {
    delta_x_punto = p0.x + offset * ax - vista_x;
    delta_y_punto = p0.y + offset * ay - vista_y;
    distanza_punto = std::sqrt(delta_x_punto * delta_x_punto + delta_y_punto * delta_y_punto);
    y_proiettata = altezza * 1.2 / distanza_punto;
    return (centro_verticale + y_proiettata) * scala_verticale;
  };
  // The horizontal position is whatever x_proiettata the previous projection left. The lateral,
  // depth and ratio variables are not refreshed either.
  proiezione_x = (centro_orizzontale + x_proiettata) * scala_orizzontale;
  proiezione_y = uno(q, 3 - h);
  proiezione_x2 = proiezione_x;
  proiezione_y2 = uno(q + w, 3 - h + 1);
  proiezione_larghezza = 0;
  proiezione_altezza = proiezione_y2 - proiezione_y;
  proiezione_altezza_ridotta = proiezione_altezza / 1.35;
}

namespace {

// Centre and scale are not applied: a pixel column is (centro_orizzontale + xx) *
// scala_orizzontale, and likewise for rows. The proiezione_ results of an earlier projection
// survive this call.
void trasforma(double& xx, double& yy, double x, double y, double h, bool con_tangente) {
  const double X = x - vista_x, Y = y - vista_y;
  coordinata_laterale = direzione_vista_dy * X - direzione_vista_dx * Y;
  coordinata_profondita = direzione_vista_dy * Y + direzione_vista_dx * X + 1e-6;
  angolo_appoggio = coordinata_laterale / coordinata_profondita;
  const double r = angolo_appoggio;
  xx = (con_tangente ? std::tan(r) : r) * 1.2;
  distanza_punto = std::sqrt(X * X + Y * Y);
  yy = (3 - h) * 1.2 / (std::cos(r) * distanza_punto);
}

}  // namespace

void trasforma_coordinate(double& xx, double& yy, double x, double y, double h) { trasforma(xx, yy, x, y, h, true); }
void trasforma_coordinate2(double& xx, double& yy, double x, double y, double h) {
  trasforma(xx, yy, x, y, h, false);
}

void intersezione_rette(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                        double& x, double& y) {
  // A vertical line gets a run of 1e-6 in place of 0, which makes it very steep but keeps the
  // slope finite. The two slopes must differ, since both results are divided by m1 - m2.
  const double m1 = (y2 - y1) / (x2 - x1 == 0 ? 1e-6 : x2 - x1);
  const double m2 = (y4 - y3) / (x4 - x3 == 0 ? 1e-6 : x4 - x3);
  x = (m1 * x1 - y1 - m2 * x3 + y3) / (m1 - m2);
  y = (m1 * y3 - m2 * y1 + m1 * m2 * x1 - m1 * m2 * x3) / (m1 - m2);
}

double calcola_distanza_laterale_stazione(int32_t gruppo) {
  // The start value is minus three times 1.05, so the first three track entries together bring the
  // sum back to about 0; the rest adds width beyond that.
  double s = -3.15;
  const int32_t indice = stazione_corrente >= 0 && stazione_corrente < numero_stazioni_scenario ? stazione_corrente : 0;
  const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(indice)];
  if (gruppo >= 1 && gruppo <= 5) {
    const auto& b = st.binari[static_cast<size_t>(gruppo)];
    for (size_t k = 1; k <= 3; ++k)
      if (b[k] != 0) s += 1.05;
    if (b[4] != 0) s += 0.75;
  }
  // The element is looked up in the 50 m section of the station centre plus the group number:
  // centre 5000 and group 2 give section 102.
  const double sezione = CLng(st.centro / 50.0) + gruppo;
  int32_t slot = 0;
  if (cerca_oggetto_tratto(sezione, 110, slot)) {
    const auto& p = oggetto_tratto(sezione, slot).parametri;
    const int32_t p1 = p[1], p2 = p[2], p3 = p[3], p4 = p[4];
    // The parameters pack several small fields, taken out by division and remainder. A second
    // parameter of 1345 has all five of its fields set (5, 1, 2, 1, 1) and adds 0.73 + 0.67 + 0.35
    // + 0.35 + 0.65 = 2.75. The % 1000 tests use the signed values, so a negative parameter adds
    // nothing there.
    const int32_t a1 = std::abs(p1), a2 = std::abs(p2), a3 = std::abs(p3), a4 = std::abs(p4);
    if (p1 % 1000 > 0) s += 0.47;
    if ((a1 / 2000) % 14 == 1) s += 0.47;
    if ((a1 / 2000) % 14 > 1) s += 0.73;
    if (a2 % 20 > 0) s += 0.73;
    if ((a2 / 20) % 3 > 0) s += 0.67;
    if ((a2 / 60) % 4 > 0) s += 0.35;
    if ((a2 / 240) % 4 > 0) s += 0.35;
    if ((a2 / 960) % 3 > 0) s += 0.65;
    if (p3 % 1000 > 0) s += 0.47;
    if ((a3 / 1000) % 5 > 0) s += 0.47;
    if ((a4 / 1000) % 3 > 0) s += 0.47;
  }
  // The exact comparison works because each contribution is positive: s still equals the literal
  // only if nothing was added.
  if (s == -3.15) return -10;
  return massimo(-1.0, s);
}

}  // namespace vardomix
