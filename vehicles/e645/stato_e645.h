#pragma once
// The E.645's private record: the values of its own procedures that must survive from one
// frame to the next. Everything else of an E.645 run lives in the E.646's state, whose code
// the E.645 runs. Zero at program start (the relay's last drop long past), never reset.
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

namespace vardomix {

struct tipo_e645 {
  tipo_trazione_e646 trazione;  // the traction circuit's five values
  tipo_sintesi_motori motori;   // the motor-sound synthesis: phase, write position, harmonics
};
inline tipo_e645 e645;

}  // namespace vardomix
