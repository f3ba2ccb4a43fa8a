#pragma once
// Tables prepared once after loading, which the run reads every frame: the diverging-route
// restrictions of the stations and junctions, the temporary slow-downs, the tunnel starts and
// ends, the four ground-colour bands; and the rolling pole-type table kept while driving.
#include <cstdint>

namespace vardomix {

void memorizza_velocita_deviate();
void memorizza_velocita_rallentamenti();
void memorizza_posizione_montagne();
void memorizza_suolo();
// Records a catenary pole type starting at metre `posizione` in tabella_paloni.
void memorizza_paloni(int32_t posizione, int32_t tipo);

}  // namespace vardomix
