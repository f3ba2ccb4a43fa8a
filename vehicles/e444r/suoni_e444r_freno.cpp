#include "vehicles/e444r/suoni_e444r_freno.h"

#include "vehicles/comune/suoni_freno_aria.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

void e444r_suoni_freno() {
  // While an overcharge bleeds off the hiss is heard at no less than 0.02 bar a tick, and the
  // switch-in discharge always plays from its start.
  suoni_freno_aria({e444r.pressione_suono_freno, e444r.ora_rapida_rs, 0.02, true});
}

}  // namespace vardomix
