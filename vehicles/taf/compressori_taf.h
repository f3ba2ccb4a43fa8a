#pragma once
// The TAF's air supply: the two main compressors and the main reservoirs, the first-raising
// compressor with its reservoir and cylinders, and the two brake volumes.
namespace vardomix {

// Main compressors on the 8 / 9 bar governor while the desk is ready, the main-reservoir pipe
// (never above 7 bar), the horn, whistle and sanders, the safety valve, the suspensions.
void taf_compressore();
// The battery-driven first-raising compressor (240 s per call), its reservoir, the cylinders
// of pantograph 1 and of the breaker's closing.
void taf_compressore_primo_alzamento();
// Adds air (negative: takes it out) to the brake pipe or to volume b and recomputes its pressure.
void taf_aria_volume_a(double aria);
void taf_aria_volume_b(double aria);

}  // namespace vardomix
