/*
 * Converts the desk's readings into needle angles and draws the needles as filled polygons on the
 * desk image. A painter stores the reading as drawn, gets the angle from the instrument's scale
 * and passes it with pivot, tip radius and colour to one of three shape helpers. The helpers build
 * their outline in the shared array punti_poligono, so each outline must be drawn before the next
 * is begun. Most painters hold no state beyond the drawn value; the main line ammeter also keeps
 * its needle angle in e444r between frames, because it glides.
 */
#include "vehicles/e444r/lancette_e444r.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/scale_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// Half a turn, used to place points on the far side of the pivot. It falls short of the exact
// value by less than 0.0001 rad, far below a pixel at these radii.
constexpr double pi_banco = 3.1415;

// The slim needle (6 points): a wedge from radius 4.5 to the tip, its shoulders at `spalla`.
void lancetta_sottile(const POINTAPI& perno, double angolo, double punta, double spalla, COLORREF colore) {
  if (!e444r_sul_banco(perno)) return;
  const double x = perno.x, y = perno.y;
  punti_poligono[0] = e444r_punto_polare(x, y, punta, angolo);
  // The angular offsets shrink as the radius grows so that the sides stay nearly parallel: 0.05
  // rad at radius 22 and 0.23 rad at radius 4.5 both give about 1 pixel either side of the axis.
  punti_poligono[1] = e444r_punto_polare(x, y, spalla, angolo - 0.05);
  punti_poligono[2] = e444r_punto_polare(x, y, 4.5, angolo - 0.23);
  punti_poligono[3] = e444r_punto_polare(x, y, 4.5, angolo);
  punti_poligono[4] = e444r_punto_polare(x, y, 4.5, angolo + 0.23);
  punti_poligono[5] = e444r_punto_polare(x, y, spalla, angolo + 0.05);
  e444r_poligono(e444r_banco(), 6, colore, colore);
}

// The pressure needle of the small gauges (11 points): a long thin tip and a short tail that
// widens to a counterweight of radius 8.
void lancetta_pressione(const POINTAPI& perno, double angolo, double punta, COLORREF colore) {
  if (!e444r_sul_banco(perno)) return;
  // Each row is an angle offset from the needle's direction, then a radius, in outline order;
  // changing the order would make the outline cross itself differently. The -1 is a placeholder
  // that is not used as a radius.
  static constexpr double forma[11][2] = {{0, -1},  // the tip: radius given by the caller
                                          {-0.55, 2},
                                          {0, 1},
                                          {-pi_banco, 1},
                                          {0.35 - pi_banco, 2},
                                          {0.25 - pi_banco, 8},
                                          {-0.25 - pi_banco, 8},
                                          {-0.35 - pi_banco, 4},
                                          {-pi_banco, 1},
                                          {0, 1},
                                          {0.35, 4}};
  for (size_t k = 0; k < 11; ++k) {
    // The first point takes the caller's tip radius, so that gauges of different size share one
    // table.
    const double r = k == 0 ? punta : forma[k][1];
    punti_poligono[k] = e444r_punto_polare(perno.x, perno.y, r, angolo + forma[k][0]);
  }
  e444r_poligono(e444r_banco(), 11, colore, colore);
}

// The tailed needle of the double gauge (11 points, counterweight on the far side). The
// brake-pipe needle has a narrower neck: its third and fourth points lie on the needle's own
// axis, and its ninth and tenth repeat them in reverse order.
void lancetta_con_coda(const POINTAPI& perno, double t, bool collo_stretto, COLORREF colore) {
  if (!e444r_sul_banco(perno)) return;
  // Here the radius comes first and the angle is already absolute, the reverse of the table in
  // lancetta_pressione. The table depends on t and on the neck choice, so it is rebuilt at each
  // call. The counterweight at radius 15 is about 2 pixels wide on each side of the axis.
  const double forma[11][2] = {{32, t},
                               {5, t - 0.25},
                               {4.5, collo_stretto ? t : t - 0.15},
                               {4.5, collo_stretto ? t - pi_banco : t + 0.15 - pi_banco},
                               {5, t + 0.25 - pi_banco},
                               {15, t + 0.13 - pi_banco},
                               {15, t - 0.13 - pi_banco},
                               {5, t - 0.25 - pi_banco},
                               {4.5, collo_stretto ? t - pi_banco : t - 0.15 - pi_banco},
                               {4.5, collo_stretto ? t : t + 0.15},
                               {5, t + 0.25}};
  for (size_t k = 0; k < 11; ++k) punti_poligono[k] = e444r_punto_polare(perno.x, perno.y, forma[k][0], forma[k][1]);
  e444r_poligono(e444r_banco(), 11, colore, colore);
}

}  // namespace

double e444r_angolo_tachimetro(double velocita) { return scala_e444r_tachimetro.angolo(velocita); }
double e444r_angolo_amperometro_linea(double corrente) {
  // A current beyond the end of the scale leaves the needle at its last mark; there is no lower
  // limit here.
  return scala_e444r_amperometro_linea.angolo(minimo(corrente, scala_e444r_amperometro_linea.massimo));
}

// The two pressures snap onto the zero and the 5 bar marks within 0.01 bar, so that a
// pressure wandering about its mark does not stir the needle.
double e444r_angolo_barilotto(double p) {
  if (std::abs(p) < 0.01) return scala_e444r_barilotto.angolo(0);
  // Both 5 bar angles are nearly straight up (4.712 rad), but the two needles rest 0.008 rad
  // apart. A pressure of 5.006 therefore gives exactly 4.705 here, while 5.02 goes through the
  // scale.
  if (std::abs(p - 5) < 0.01) return 4.705;
  return scala_e444r_barilotto.angolo(p);
}

double e444r_angolo_condotta(double p) {
  if (std::abs(p) < 0.01) return scala_e444r_condotta.angolo(0);
  if (std::abs(p - 5) < 0.01) return 4.713;
  return scala_e444r_condotta.angolo(p);
}

double e444r_angolo_serbatoi(double p) { return scala_e444r_serbatoi.angolo(p); }
double e444r_angolo_cilindri(double p) { return scala_e444r_cilindri.angolo(p); }
double e444r_angolo_voltmetro_linea(double u) { return scala_e444r_voltmetro_linea.angolo(u); }
double e444r_angolo_voltmetro_batterie(double u) { return scala_e444r_voltmetro_batterie.angolo(u); }
double e444r_angolo_voltmetro_gs(double u) { return scala_e444r_voltmetro_gs.angolo(u); }
double e444r_angolo_amperometro_batterie(double i) {
  // The limits apply to the angle, not to the current, so they act as the end stops of the needle
  // whatever the scale returns.
  return minimo(e444r_amperometro_batterie_fermo_alto,
                massimo(e444r_amperometro_batterie_fermo_basso, scala_e444r_amperometro_batterie.angolo(i)));
}

// The mark is drawn first so that the needle, whose tip reaches radius 49, passes over it.
void e444r_lancetta_tachimetro() {
  if (visualizzazioni_nascoste[2] == -1) {
    // The cap at 77 holds the mark at one place on the dial for higher limits; the value recorded
    // below stays uncapped.
    const double t = e444r_angolo_tachimetro(minimo(velocita_limite_rs, 77.0));
    const POINTAPI& p = posizione_tachimetro;
    if (e444r_sul_banco(p)) {
      // A small triangle pointing inwards: its tip is at radius 44 and its base at radius 50,
      // about 3 pixels to each side. The point at t lies in the middle of the base.
      punti_poligono[0] = e444r_punto_polare(p.x, p.y, 44, t);
      punti_poligono[1] = e444r_punto_polare(p.x, p.y, 50, t + 0.06);
      punti_poligono[2] = e444r_punto_polare(p.x, p.y, 50, t);
      punti_poligono[3] = e444r_punto_polare(p.x, p.y, 50, t - 0.06);
      const COLORREF c = colore_indicatore_tetto_velocita_rs.rgb;
      e444r_poligono(e444r_banco(), 4, c, c);
    }
  }
  lancetta_sottile(posizione_tachimetro, e444r_angolo_tachimetro(std::abs(velocita_treno)), 49, 22,
                   colore_tachimetro_lancetta.rgb);
  // The signed speed is recorded although the needle shows its magnitude, so a comparison must use
  // velocita_treno itself, not its absolute value.
  velocita_disegnata = velocita_treno;
  velocita_limite_rs_disegnata = velocita_limite_rs;
}

void e444r_lancetta_amperometro_linea() {
  corrente_amperometro_precedente = corrente_amperometro;
  const COLORREF colore = colore_amperometro_linea_lancetta.rgb;
  const double t = e444r_angolo_amperometro_linea(corrente_amperometro);
  lancetta_sottile(posizione_amperometro_secondario, t, 24, 22, colore);

  // The main needle follows the reading only above notch 46, and never faster than 30 rad/s.
  double& a = e444r.angolo_amperometro_principale;
  // A zero reading puts the main needle on zero at once, without the glide.
  if (corrente_amperometro == 0) a = t;
  const double obiettivo = tacca > 46 ? t : scala_e444r_amperometro_linea.angolo(0);
  // The glide advances with the frame time, so a second call in the same frame doubles its speed.
  // At 0.02 s the needle moves at most 0.6 rad.
  const double passo = 30 * passo_tempo;
  if (obiettivo > a) {
    a += passo;
    if (a > obiettivo) a = obiettivo;
  } else {
    // This branch also runs when the needle is already on target: it steps below and is set back,
    // so the needle does not move.
    a -= passo;
    if (a < obiettivo) a = obiettivo;
  }
  lancetta_sottile(posizione_amperometro_principale, a, 24, 22, colore);
}

// Both needles turn on the same pivot, so they are drawn together: restoring the dial for one of
// them wipes out the other.
void e444r_lancette_doppio_manometro() {
  pressione_barilotto_disegnata = pressione_barilotto;
  pressione_condotta_disegnata = pressione_condotta;
  lancetta_con_coda(posizione_doppio_manometro, e444r_angolo_barilotto(pressione_barilotto), false,
                    colore_doppio_manometro_lancetta_barilotto.rgb);
  lancetta_con_coda(posizione_doppio_manometro, e444r_angolo_condotta(pressione_condotta), true,
                    colore_doppio_manometro_lancetta_condotta.rgb);
}

void e444r_lancetta_serbatoi() {
  pressione_serbatoi_principali_disegnata = pressione_serbatoi_principali;
  // angolo_appoggio is a shared scratch value that each of the following painters overwrites; it
  // holds the angle of the last gauge drawn and should not be relied on across calls.
  angolo_appoggio = e444r_angolo_serbatoi(pressione_serbatoi_principali);
  lancetta_pressione(posizione_manometro_serbatoi, angolo_appoggio, 20, colore_manometro_lancetta_serbatoi_principali.rgb);
}

void e444r_lancetta_cilindri() {
  pressione_manometro_cilindri_disegnata = pressione_manometro_cilindri;
  angolo_appoggio = e444r_angolo_cilindri(pressione_manometro_cilindri);
  // The angle is worked out once for both dials, and each is skipped on its own if it is not on
  // the desk.
  lancetta_pressione(posizione_manometro_cilindri, angolo_appoggio, 23, colore_manometro_lancetta_cilindri_freno_1.rgb);
  lancetta_pressione(posizione_manometro_cilindri_2, angolo_appoggio, 23, colore_manometro_lancetta_cilindri_freno_2.rgb);
}

void e444r_lancetta_voltmetro_linea() {
  tensione_voltmetro_disegnata = tensione_voltmetro;
  // The angle goes to the needle as the scale gives it, with no end stop applied here, unlike the
  // battery ammeter.
  angolo_appoggio = e444r_angolo_voltmetro_linea(tensione_voltmetro);
  lancetta_sottile(posizione_voltmetro_linea, angolo_appoggio, 24, 22, colore_voltmetro_linea_lancetta.rgb);
}

void e444r_lancetta_voltmetro_batterie() {
  tensione_batterie_disegnata = tensione_batterie;
  angolo_appoggio = e444r_angolo_voltmetro_batterie(tensione_batterie);
  lancetta_sottile(posizione_voltmetro_batterie, angolo_appoggio, 18, 16, colore_voltmetro_batterie_lancetta.rgb);
}

void e444r_lancetta_voltmetro_gs1() {
  tensione_gs_1_disegnata = tensione_gs_1;
  // Both converter voltmeters read the same scale, so a change to it moves the two needles alike.
  angolo_appoggio = e444r_angolo_voltmetro_gs(tensione_gs_1);
  lancetta_sottile(posizione_voltmetro_gs_1, angolo_appoggio, 23, 20, colore_voltmetro_lancetta_gs1.rgb);
}

void e444r_lancetta_voltmetro_gs2() {
  tensione_gs_2_disegnata = tensione_gs_2;
  angolo_appoggio = e444r_angolo_voltmetro_gs(tensione_gs_2);
  lancetta_sottile(posizione_voltmetro_gs_2, angolo_appoggio, 23, 20, colore_voltmetro_lancetta_gs2.rgb);
}

void e444r_lancetta_amperometro_batterie() {
  // The offset goes into the memory alone; the needle below is drawn from the true current.
  corrente_batterie_disegnata = corrente_batterie + 0.1;
  angolo_appoggio = e444r_angolo_amperometro_batterie(corrente_batterie);
  lancetta_sottile(posizione_amperometro_batterie, angolo_appoggio, 18, 16, colore_amperometro_batterie_lancetta.rgb);
}

}  // namespace vardomix
