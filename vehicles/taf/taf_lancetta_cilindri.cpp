#include "vehicles/taf/taf_lancetta_cilindri.h"

#include "frame/stato_frame.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

// Minimal body until the TAF's desk is drawn: the values are recorded as drawn.
void taf_lancetta_cilindri() {
  pressione_manometro_cilindri_disegnata = pressione_manometro_cilindri;
  pressione_manometro_cilindri_2_disegnata = pressione_manometro_cilindri_2;
}

}  // namespace vardomix
