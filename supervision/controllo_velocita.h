#pragma once
// Speed supervision: the speed in force at the train, the three strictness levels of the
// options menu with the end of the run they impose, the service penalties for an excess, and
// the cab-signal speed ceilings by the train's braked-mass class.
#include <cstdint>

namespace vardomix {

// Every third frame: the speed in force, treno_lento, the strictness check and the penalty.
void controllo_velocita();
// 30/3.6 m/s when the 30 km/h rule after a sequence of signals applies, else 10000.
double velocita_gg30();
// The ceilings of the cab-signal codes 290, 280, 270 and 180 (m/s) from velocita_massima_treno.
void inizializza_tetti_velocita();

// The options menu items of the strictness level: each checks itself and unchecks the others.
void v_rigoroso_Click();
void v_tollerante_Click();
void v_nessun_controllo_Click();

}  // namespace vardomix
