#include "vehicles/comune/suoni_freno_aria.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

// The air sounds read the E.444R's brake names, which carry the E.646's quantities as in the
// brake model: pressione_moderabile is the pipe's overcharge, velocita_moderabile the
// filling-stroke timer.
namespace vardomix {

void e646_suoni_freno() {
  // While an overcharge bleeds off the hiss is heard at no less than 0.03 bar a tick; the
  // switch-in discharge is started without rewinding it.
  suoni_freno_aria({suoni_e646.pressione_suono_freno, suoni_e646.ora_frenatura_rs, 0.03, false});
}

}  // namespace vardomix
