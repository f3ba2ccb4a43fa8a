#pragma once
// The scales of the TAF's and the ALe 642's instruments, kept in one place so that the needle
// painters turn their pointers by the same rule the desk generators graduate the faces with:
// what a needle points at is what the face prints there.
//
// A round dial turns its needle to angolo(value): screen radians, clockwise from the right
// (screen y grows downwards), a0 at zero and k per unit of the value the painter reads (m/s,
// N, V, A, bar). An edgewise meter moves its bar to riga(value): pixels below the meter's
// layout y. The face is graduated in its own unit (km/h, kN, kV, kA, V, A, bar): `unita` is the
// painter's units per face unit, and minimo…massimo, the tick steps and the numbered step are
// in face units. Only a0, k (and riga0) are the instruments' own rule; the graduated range and
// the steps are how the faces are drawn.
//
// Header only and without dependencies: the desk generators of data/tools include it too.

namespace vardomix::scale_taf_ale642 {

struct quadrante {
  double a0, k;        // angle = a0 + k × value (painter's unit)
  double unita;        // painter's units per face unit
  double minimo, massimo;
  double tacca, tacca_media, tacca_grande;  // tick steps: every tick, medium, long
  double numeri;       // the numbered values are the multiples of this step
  constexpr double angolo(double valore) const { return a0 + k * valore; }
  constexpr double angolo_faccia(double v) const { return angolo(v * unita); }
};

struct striscia {
  double riga0, k;     // row below the layout y = riga0 − k × value (painter's unit)
  double unita;
  double minimo, massimo;
  double tacca, tacca_grande;
  double numeri;
  constexpr double riga(double valore) const { return riga0 - k * valore; }
  constexpr double riga_faccia(double v) const { return riga(v * unita); }
};

// --- shared by the two units (the painters serve both) -----------------------------------------

// Double gauge: brake pipe (red) and equalising reservoir (black, 0.008 rad behind it); the face
// is graduated for the pipe needle, 5 bar straight up.
inline constexpr quadrante doppio_manometro_condotta{2.118, 0.519, 1, 0, 10, 0.5, 1, 1, 2};
inline constexpr quadrante doppio_manometro_barilotto{2.11, 0.519, 1, 0, 10, 0.5, 1, 1, 2};
inline constexpr quadrante manometro_serbatoi{2.11, 0.519, 1, 0, 10, 0.5, 1, 1, 2};
inline constexpr quadrante manometro_cilindri{2.11, 0.519, 1, 0, 6, 0.5, 1, 1, 2};

// --- TAF ---------------------------------------------------------------------------------------

inline constexpr quadrante taf_tachimetro{2.2327, 0.0992, 1 / 3.6, 0, 160, 5, 10, 20, 20};  // m/s, km/h
inline constexpr quadrante taf_chilonewton{3.142, 0.0000063, 1000, -100, 200, 25, 50, 100, 100};  // N, kN
inline constexpr quadrante taf_voltmetro_linea{2.24, 0.00124, 1000, 0, 4, 0.25, 0.5, 1, 1};  // V, kV
// Zero straight up: traction current to the right, braking current to the left.
inline constexpr quadrante taf_amperometro_linea{4.71225, 0.001042, 1000, -1.5, 1.5, 0.25, 0.5, 0.5, 1};  // A, kA
// Battery voltmeter: a vertical scale held at 0…30 V.
inline constexpr striscia taf_voltmetro_batterie{54, 1.64, 1, 0, 30, 5, 10, 10};

// --- ALe 642 -----------------------------------------------------------------------------------

inline constexpr quadrante ale642_tachimetro{2.2327, 0.0992, 1 / 3.6, 0, 180, 5, 15, 30, 30};  // m/s, km/h
// Edgewise meters, each bar held inside its face's travel.
inline constexpr striscia ale642_voltmetro_linea{53, 0.0121, 1000, 0, 4, 0.5, 1, 1};  // V, kV; 0…4000 V
inline constexpr striscia ale642_amperometro_totale{29, 0.0321, 1, -750, 750, 125, 250, 500};  // A, zero mid-way
inline constexpr striscia ale642_amperometro_ramo{53, 0.119, 1, 0, 400, 50, 100, 100};  // A, magnitude
// The battery meter reads the voltage, or the current while its push button is held; its bar
// stays within rows 3…53.
inline constexpr striscia ale642_batterie_volt{37, 0.816, 1, 0, 40, 5, 10, 10};
inline constexpr striscia ale642_batterie_ampere{37, 0.185, 1, -50, 150, 25, 50, 50};
inline constexpr double ale642_batterie_riga_minima = 3, ale642_batterie_riga_massima = 53;

}  // namespace vardomix::scale_taf_ale642
