#pragma once
// The run orchestrator: the one entry through which the run supervision follows the train,
// called once per frame by every vehicle's run procedure after the cab-signal acknowledgement
// step and before the scenario events and the motion step.
#include <cstdint>

namespace vardomix {

// One frame of supervision. The slower look-ups run on a cycle of three frames: frame 1 the
// cab-signal code, the moved-window check and the bridges ahead; frame 2 the speed supervision,
// the departure checks, the station within 2,000 m, the turnout zones and the look-ahead of a
// standing train; frame 3 the current station, the mountains and the daylight. The steps that
// must see every frame follow in a fixed order.
void mt_treno();
// Phase 2: a standing train receives the authorisation to pass the signal in front of it.
void mt_avvio_avanzamento();
// Phase 2: the turnout zones under the train (zone_scambi).
void mt_treno_scambi();
// Records the zone [inizio, inizio + lunghezza] (m) in the first free record of zone_scambi;
// nothing when all three are taken.
void aggiungi_zona_scambio(int32_t inizio, int32_t lunghezza);
// Every frame: the station and signal time stamps, then the cab-signal timers.
void temporizzazioni();
// Every frame at a registered stop: penalises a train that moves while it must stand.
void mt_movimento_in_stazione();

}  // namespace vardomix
