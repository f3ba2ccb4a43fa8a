/*
 * Hands the TAF's queued points and joint marks in stato_taf to the shared track-sound routines,
 * with the recordings and axle data of binario_taf_ale642. The two joint sets go in one call.
 */
#include "vehicles/taf/suoni_taf_giunzioni.h"

#include "sound/stato_sound.h"
#include "vehicles/comune/binario_taf_ale642.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace b = binario_taf_ale642;

void taf_suoni_scambi() { suoni_scambi({b::file_scambi, stato_taf.scambio_da_suonare}); }

void taf_suoni_giunzioni() {
  tipo_taf& t = stato_taf;
  // Both sets use the same axle distances, but each needs its own buffer, attenuation and cut
  // tables.
  suoni_giunzioni(b::file_giunzioni,
                  {t.giunzioni_1_attive, t.giunzioni_1_continue, t.colpi_giunzioni_1, t.fine_giunzioni_1,
                   t.frequenza_giunzioni_1, buffer_giunzioni_1, 4, b::distanze_assi, b::attenuazioni_1, b::taglio_1},
                  {t.giunzioni_2_attive, t.giunzioni_2_continue, t.colpi_giunzioni_2, t.fine_giunzioni_2,
                   t.frequenza_giunzioni_2, buffer_giunzioni_2, 4, b::distanze_assi, b::attenuazioni_2, b::taglio_2});
}

}  // namespace vardomix
