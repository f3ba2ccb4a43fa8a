#pragma once
// Scenario sounds: the events the run supervision queues in eventi_suono_scenario are played
// at once or after their delay, once or looping for their duration, on the first of the
// three scenario buffers that is free.
#include <cstdint>

#include "sound/stato_sound.h"

namespace vardomix {

// Event x (1…30) is due: with a delay its start timer is armed (unless it already runs) and
// the event stays queued; without one it plays now and is marked done. A command entry acts
// instead of playing, after its delay as well.
void suoni_riproduci_buffer_scenario_attivazione(int32_t x);
// Plays the event's file on the first free scenario buffer (none free: not played); durata 0
// plays it once, otherwise it loops and the buffer's stop timer ends it after durata ms.
void suoni_riproduci_buffer_scenario(const tipo_evento_suono& evento, int32_t durata, int32_t attenuazione);
// The scenario's sound commands (kinds 300 and 301): every queued event freed; with
// ferma_riproduzione (301) the stop timers are stopped and the playing scenario sounds too.
void suoni_scenario_libera_tutti(bool ferma_riproduzione);
// A queued command entry: its sound number is 300 and its kind 300 or 301.
bool evento_comando(const tipo_evento_suono& evento);
// Timer handlers of the hidden form: start of event i (1…30), stop of buffer k (1…3).
void Timer_suono_scenario_start_Timer(int16_t i);
void Timer_suono_scenario_stop_Timer(int16_t k);

}  // namespace vardomix
