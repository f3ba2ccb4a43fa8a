#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/banco_taf.h"

namespace vardomix {

// Minimal bodies until the ALe 642's needles are built: the values they would have drawn.
void ale642_lancette_doppio_manometro() {
  pressione_barilotto_disegnata = pressione_barilotto;
  pressione_condotta_disegnata = pressione_condotta;
}
void ale642_lancetta_serbatoi() { pressione_serbatoi_principali_disegnata = pressione_serbatoi_principali; }

}  // namespace vardomix
