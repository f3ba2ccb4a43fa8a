#pragma once
// Passenger buildings: a row of up to nine identical modules beside the station tracks, each
// a 40 m long, 5 m deep, 8 m high box with two doors on the track side, two windows in its
// near end wall and a porch 8 m long standing 2 m out in the middle.
#include <cstdint>

namespace vardomix {

// The module of the current station whose walk metre is `metro`, if any, on the right side
// (lato nonzero) or the left (lato 0). Modules are anchored at the station end when the
// record places its boards from the end; otherwise at centro, and only while in_vista is
// nonzero.
void disegna_fabbricato_viaggiatori(int32_t& metro, int32_t& in_vista, int32_t& lato);
// The module whose walk metre is metro_disegno, right or left of the track.
void disegna_fabbricato_viaggiatori_dx();
void disegna_fabbricato_viaggiatori_sx();

}  // namespace vardomix
