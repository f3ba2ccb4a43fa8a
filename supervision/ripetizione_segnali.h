#pragma once
// Cab signalling: the code the line transmits, the code in force, the acknowledgement and the
// brake intervention, and the E.444R's code-speed supervision.
#include <cstdint>

namespace vardomix {

// The code computation, the code delay, the acknowledgement request and the power rules.
void aggiorna_ripetizione_segnali();
// The timed steps of the acknowledgement and brake intervention, every frame while powered.
void temporizzazioni_ripetizione_segnali();
// The E.444R's speed supervision of the code in force, every frame.
void aggiorna_velocita_consentita_rs();
// The driver's acknowledge, pre-acknowledge and brake re-arm push-buttons.
void p_riconoscimento();
void p_prericonoscimento();
void p_riarmo_freno();
// The code byte of the cab-signal zone at the train, or 0.
int32_t codice_tratta_rs();
// 0 when no zone ends at the position; 2 when one ends there and the next starts there; else 1.
int32_t fine_tratta_rs(int32_t posizione);
// One step of the code progression.
void avanza_codice_rs(int32_t& codice);

}  // namespace vardomix
