#pragma once
// Points and rail-joint sounds of the TAF: the marks of the cell ahead are queued as the
// train approaches and played when it reaches them, from a recording of the speed band
// (the same bands as the locomotives'); below a joint's own threshold speed each axle of a
// bogie pair clicks on its own. The ALe 642 plays the same recordings (vehicles/comune/
// binario_taf_ale642.h).
namespace vardomix {

void taf_suoni_scambi();
void taf_suoni_giunzioni();

}  // namespace vardomix
