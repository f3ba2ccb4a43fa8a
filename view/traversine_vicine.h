#pragma once
// Near sleepers: while the train runs slowly the sleepers from 23 m to 11 m ahead are drawn
// one by one, two per metre, as small quadrilaterals with a visible thickness, and only the
// distant part of the sleeper band (rows 0 to 43) as strips.
#include <cstdint>

namespace vardomix {

// The near sleepers of the line tracks (and of the further tracks of a station) and the
// distant bands of punti_traversine_sfumate_lontane.
void traversine_vicine();
// The near sleepers of junction track n (0…4) of bivi, then the junction's distant band left
// in punti_poligono by the junction sleepers (righe_traversine_bivio rows).
void traversine_vicine_bivio(int32_t n);

}  // namespace vardomix
