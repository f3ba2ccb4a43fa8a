#pragma once
// The scales of the E.444R desk's dials: for each dial, the needle's angle at the value 0,
// its turn per unit of the value it shows and the range its face is graduated over. The
// needle painters turn values into angles with these numbers, and the desk generator
// (data/tools/desk444) graduates and numbers each face with the same numbers, so that every
// needle stands on the tick of the value it shows. Angles are screen radians, 0 to the right
// and growing clockwise (y grows downward).
//
// This header stands alone (no other header of the program), because the generator, a
// separate tool, includes it too.

namespace vardomix {

struct scala_strumento {
  double angolo_zero;   // rad: the needle at the value 0
  double angolo_unita;  // rad per unit of the value
  double minimo;        // the face's first value
  double massimo;       // the face's last value
  constexpr double angolo(double valore) const { return angolo_zero + angolo_unita * valore; }
};

inline constexpr double metri_al_secondo_per_kmh = 1 / 3.6;

// Speedometer (and the cab-signal speed mark), m/s; the face reads 0 to 250 km/h.
inline constexpr scala_strumento scala_e444r_tachimetro{2.1678, 0.070469, 0, 250 * metri_al_secondo_per_kmh};
// Line ammeters, A; the needles stop at 1230 A, where the scale ends.
inline constexpr scala_strumento scala_e444r_amperometro_linea{2.2335, 0.00416, 0, 1230};
// Double gauge, bar: the equalising-reservoir needle and, 0.008 rad ahead, the brake-pipe needle.
inline constexpr scala_strumento scala_e444r_barilotto{2.11, 0.519, 0, 10};
inline constexpr scala_strumento scala_e444r_condotta{2.118, 0.519, 0, 10};
// Brake-cylinder gauges, bar.
inline constexpr scala_strumento scala_e444r_cilindri{2.11, 0.519, 0, 10};
// Main-reservoir gauge, bar.
inline constexpr scala_strumento scala_e444r_serbatoi{2.0, 0.336, 0, 14};
// Line voltmeter, V.
inline constexpr scala_strumento scala_e444r_voltmetro_linea{2.25, 0.00124, 0, 4500};
// Battery voltmeter, V.
inline constexpr scala_strumento scala_e444r_voltmetro_batterie{2.339, 0.118, 0, 40};
// Static converter voltmeters, V.
inline constexpr scala_strumento scala_e444r_voltmetro_gs{2.251, 0.00995, 0, 500};
// Battery ammeter, A (charging positive), 0 A straight up; the needle stops at 2.3 and 7 rad.
inline constexpr scala_strumento scala_e444r_amperometro_batterie{4.711, 0.0095, -200, 200};
inline constexpr double e444r_amperometro_batterie_fermo_basso = 2.3;  // rad
inline constexpr double e444r_amperometro_batterie_fermo_alto = 7.0;   // rad
// The brake handles as they turn over their quadrants: the automatic brake valve by the
// pressure it is set to, bar (2.73 … 5.3), the straight-air brake by its travel (0 … 1.08,
// 1 being full application and beyond it the spring-return zone).
inline constexpr scala_strumento scala_e444r_freno_continuo{-3.76, 0.95, 2.73, 5.3};
inline constexpr scala_strumento scala_e444r_freno_moderabile{0.785, -1.454, 0, 1.08};
// Analogue clock, hours: the hour hand at twelve o'clock points up.
inline constexpr scala_strumento scala_e444r_orologio_ore{-1.57075, 3.1415 / 6, 0, 12};

}  // namespace vardomix
