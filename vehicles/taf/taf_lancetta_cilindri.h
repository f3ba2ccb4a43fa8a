#pragma once
// The brake-cylinder gauge needles of the two multiple units' desks.
namespace vardomix {

// Draws the two cylinder needles and records the values drawn.
void taf_lancetta_cilindri();

}  // namespace vardomix
