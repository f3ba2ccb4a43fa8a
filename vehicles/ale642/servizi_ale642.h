#pragma once
// The ALe 642's auxiliary equipment, one step each over passo_tempo: the battery with its loads
// and the control circuits, the main compressors with their governor and the main reservoirs,
// the first-raising compressor with the pantograph and breaker cylinders, and the two air
// routines of the brake (air quantities: volume × absolute pressure).
namespace vardomix {

void ale642_batteria_servizi();
void ale642_compressore();
void ale642_compressore_primo_alzamento();

// Adds air (negative: takes it) to the brake pipe, or to the second pipe volume, and
// recomputes its pressure.
void ale642_aria_volume_a(double aria);
void ale642_aria_volume_b(double aria);

}  // namespace vardomix
