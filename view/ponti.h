#pragma once
// What stands on a bridge deck beside the track: the railings of a small bridge (a post every
// metre and the rail along their tops) or the steel truss girders of a large one (eleven
// 4 m panels of diagonals under a top chord). A large bridge under the train also selects the
// bridge sound of the frame.
#include <cstdint>

namespace vardomix {

// The bridge (object 86) of that slot: second parameter 0 small, 1 large, other kinds draw
// nothing. A small bridge spans 50 m ending 40 m before the section (p1 mod 50 m when the
// fourth parameter is 1), a large one 44 m ending 53 m before it.
void disegna_ponte_ringhiera(int32_t s, int32_t slot);

}  // namespace vardomix
