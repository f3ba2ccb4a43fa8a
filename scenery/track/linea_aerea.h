#pragma once
// Contact wires and neutral sections.
#include <cstdint>

namespace vardomix {

// The wire spans of the section from metre m to m + 50, n wires (2 to 4), from the anchors of
// punti_polilinea.
void disegna_linea_aerea_tratto_neutro(int32_t& m, int32_t& n);

}  // namespace vardomix
