/*
 * Raises or bleeds pressione_moderabile according to the brake-valve pressure; outside both ranges
 * it holds.
 */
#include "vehicles/taf/taf_sovraccarica_condotta.h"

#include "frame/stato_frame.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

void taf_sovraccarica_condotta() {
  const double r = pressione_rubinetto_freno;
  if (r > 5.2 && (pressione_barilotto > 4.99 || pressione_condotta > 4.99)) pressione_moderabile = 0.4;
  if (r > 4.999 && r < 5.1999) {
    // A passo_tempo of 0.1 s removes about 0.00022, so 0.4 lasts 1800 calls.
    pressione_moderabile -= passo_tempo * 0.4 / 180;
    if (pressione_moderabile < 0) pressione_moderabile = 0;
  }
}

}  // namespace vardomix
