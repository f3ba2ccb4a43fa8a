#include "vehicles/e646/suoni_e646.h"

namespace vardomix {

// Minimal bodies until the E.646's points and joints are built: the line is silent under
// the wheels.
void e646_suoni_scambi() {}
void e646_suoni_giunzioni() {}

}  // namespace vardomix
