#include "scenery/signals/segnali_linea.h"

namespace vardomix {

// Minimal body until lineside signals and signs is built.
void disegna_segnale(int32_t, int16_t&, int16_t&, int16_t&, int16_t) {}

// Minimal body until lineside signals and signs is built.
void disegna_marmotta_linea(int32_t, int32_t, int32_t) {}

}  // namespace vardomix
