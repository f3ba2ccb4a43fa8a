#include "scenery/stations/teste_stazione.h"

namespace vardomix {

// Draws nothing until the station heads are built.
void testa_stazione_fine_marciapiede_2binari() {}
void testa_stazione_fine_marciapiede() {}
void testa_stazione_2binari() {}

}  // namespace vardomix
