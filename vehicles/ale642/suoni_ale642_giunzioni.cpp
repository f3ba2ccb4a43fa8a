#include "sound/stato_sound.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/comune/binario_taf_ale642.h"
#include "vehicles/comune/suoni_binario.h"

// Points and rail joints of the ALe 642, played from the TAF's recordings: marks queued half a
// section ahead, points by speed band, joints by band or axle by axle below the section's speed.
namespace vardomix {

namespace b = binario_taf_ale642;

void ale642_suoni_scambi() { suoni_scambi({b::file_scambi, stato_ale642.scambio_da_suonare}); }

void ale642_suoni_giunzioni() {
  tipo_ale642& a = stato_ale642;
  suoni_giunzioni(b::file_giunzioni,
                  {a.giunzioni1_attiva, a.giunzioni1_registrazione, a.giunzioni1_assi, a.giunzioni1_fine,
                   a.giunzioni1_frequenza, buffer_giunzioni_1, 4, b::distanze_assi, b::attenuazioni_1, b::taglio_1},
                  {a.giunzioni2_attiva, a.giunzioni2_registrazione, a.giunzioni2_assi, a.giunzioni2_fine,
                   a.giunzioni2_frequenza, buffer_giunzioni_2, 4, b::distanze_assi, b::attenuazioni_2, b::taglio_2});
}

}  // namespace vardomix
