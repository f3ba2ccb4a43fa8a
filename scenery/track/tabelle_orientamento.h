#pragma once
// The five orientation boards along a platform: a thin post carrying four panels "9", "12",
// "15", "18"; board k shows panel k yellow and panel k − 1 red.
#include <cstdint>

namespace vardomix {

// The board of the walk step metro_disegno, if one stands within the 50 m before it and it is
// still far enough ahead (boards 1…5 at centro + 30, 120, 157, 195, 232 m).
void disegna_tabelle_orientamento_stazione();
// Board tipo (1…5) at the line metre.
void disegna_tabella_orientamento(int32_t& tipo, int32_t& metro);

}  // namespace vardomix
