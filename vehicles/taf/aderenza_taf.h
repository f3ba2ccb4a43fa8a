#pragma once
// The TAF's adhesion and wheel slip of its two motor units.
namespace vardomix {

// Once per frame, from the motion step: for each motor unit the adhesion limit of the cell
// under the train (byte × 1120 N, 25 % more after 1 s of sanding), sand spent, sanding over
// turnouts charged, the unit's slip test and its 6 s slip timer; then the common slip flag,
// the driving errors and the passenger penalty of a double slip.
void taf_aderenza();

}  // namespace vardomix
