#pragma once
// The cab signalling set back, as every desk does it when the key moves or a run starts: the
// key's position (the scenario's cab-signal mode) against the one last shown decides whether
// the equipment is switched on or off, only the pass-at-danger acknowledgement changes, or the
// codes, the acknowledgement times and the lamps' states start again.
#include <cstdint>

namespace vardomix {

// `spegni_spie`, the desk's own drawing of its cab-signal lamps switched off, is called when
// `modo` is 0 and the state starts again.
void azzera_ripetizione_cabina(int32_t modo, void (*spegni_spie)());

}  // namespace vardomix
