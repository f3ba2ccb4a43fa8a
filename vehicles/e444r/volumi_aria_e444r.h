#pragma once
// Air helpers of the E.444R's brake: the two volumes of the brake pipe, the overcharge logic
// of the driver's automatic brake valve and the brake-force curve of a cylinder pressure.
// The E.646's brake model uses the valve logic and the curve too.
namespace vardomix {

// Adds air (may be negative) to the locomotive end of the brake pipe; the pressure follows,
// never below 0.
void e444r_aria_volume_a(double quantita);
// The same for the train side of the brake pipe.
void e444r_aria_volume_b(double quantita);

// Overcharge positions of the valve: the filling burst and the overcharge term; once per frame.
void e444r_distributore_freno();

// Effective pressure (bar) that produces brake force for a cylinder pressure p.
double e444r_curva_forza_frenante(double p);

}  // namespace vardomix
