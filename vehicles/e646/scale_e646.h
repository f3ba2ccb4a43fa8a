#pragma once
// The scales of the dials of the E.646 desk, which the E.645 shares: for each dial, the
// needle's angle at the value 0, its turn per unit and the range its face is graduated over.
// The needle painters and the desk generator (data/tools/desk646, both locomotives) take them
// from here, so that every needle stands on the tick of the value it shows. Screen radians,
// 0 to the right, growing clockwise. Stands alone like the E.444R's scales it builds on.
#include "vehicles/e444r/scale_e444r.h"

namespace vardomix {

// Speedometer, m/s; the face reads 0 to 160 km/h.
inline constexpr scala_strumento scala_e646_tachimetro{2.3307, 0.114435, 0, 160 * metri_al_secondo_per_kmh};
// The brake-cylinder and main-reservoir gauges and the double gauge's equalising-reservoir
// needle, bar; the brake-pipe needle stands 0.008 rad ahead.
inline constexpr scala_strumento scala_e646_manometro{2.11, 0.519, 0, 10};
inline constexpr scala_strumento scala_e646_condotta{2.118, 0.519, 0, 10};

// The brake handles turn as the E.444R's do.
inline constexpr scala_strumento scala_e646_freno_continuo = scala_e444r_freno_continuo;
inline constexpr scala_strumento scala_e646_freno_moderabile = scala_e444r_freno_moderabile;

// The sector meters: their needles point upward and stop at the two ends of the sector.
inline constexpr double e646_settore_fermo_basso = 3.82994293;    // rad
inline constexpr double e646_settore_fermo_alto = 5.5946215044;   // rad
// Line voltmeter, V (the needle stops at −150 V and 5138 V).
inline constexpr scala_strumento scala_e646_voltmetro_linea{3.88, 0.0003337138, 0, 5000};
// Motor ammeter, A.
inline constexpr scala_strumento scala_e646_amperometro_motori{3.88, 0.0023819384, 0, 700};
// Auxiliary ammeter, A.
inline constexpr scala_strumento scala_e646_amperometro_ausiliari{3.88, 0.05534, 0, 30};
// Battery voltmeter, V.
inline constexpr scala_strumento scala_e646_voltmetro_batterie{3.88, 0.05534, 0, 30};
// Battery ammeter, A, zero straight up.
inline constexpr scala_strumento scala_e646_amperometro_batterie{4.711, 0.0165, -50, 50};

// The master-controller handle: the angle of its short arm at the handle position 0 … 1 (the
// long arm, the grip and the combination button lie on the far side, π further round).
inline constexpr scala_strumento scala_e646_roncola{1.064, -2.99, 0, 1};
// The handle position of notch 0 … 60: the travel has 63 positions, and the transitions at
// positions 33, 45 and 55 keep the notch below them.
constexpr double e646_posizione_tacca(int tacca) {
  int n = tacca;
  if (n > 32) ++n;
  if (n > 44) ++n;
  if (n > 54) ++n;
  return n / 63.0;
}

}  // namespace vardomix
