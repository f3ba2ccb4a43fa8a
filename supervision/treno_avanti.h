#pragma once
// The simulated train running ahead and the signals behind it. The train ahead is never drawn:
// it is created at a start object (125: it starts when the driven train comes close; 126: at a
// time of day), runs with its own speed under three lists of speed targets, dwells at its stops
// and leaves the line at the end of its run. The driven train meets it only through the block
// and departure signals behind it and the cab-signal code 75 at the point it occupies
// (treno_avanti_segnale).
#include <cstdint>

namespace vardomix {

// The per-frame step of the train ahead.
void treno_avanti();
// Lowers aspetto_segnale of the line signal of that section and slot for the train ahead.
void aspetto_segnale_treno_avanti(int32_t sezione, int32_t slot);
// Lowers the departure-signal aspects of the station for the train ahead.
void aspetto_partenza_treno_avanti(int32_t stazione);

// One step of the aspect chain behind the train ahead on the lamp digits a, b, c of a signal
// at `posizione` (m): stato and posizione_catena are the chain's state (0…8) and the position
// of the last signal that took a step.
void passo_catena_segnali(int32_t& a, int32_t& b, int32_t& c, int32_t& stato, int32_t& posizione_catena,
                          int32_t posizione);

// Target builders of the section under scan (scansione_obiettivi_treno_avanti): 1 when a list
// was full (the scan then stays on that section), else 0.
int32_t obiettivo_fine_treno_avanti();
int32_t obiettivo_127_treno_avanti();
int32_t obiettivo_95_treno_avanti();
int32_t obiettivo_rallentamento_treno_avanti();
// Frees, in one list per call in turn, the targets superseded by one already passed.
void sfoltisci_obiettivi_treno_avanti();

// Braking rate of list 1, of lists 2 and 3 and of the stops, and the acceleration (m/s²), of
// the train ahead's class.
double frenatura_lista_1_treno_avanti();
double frenatura_treno_avanti();
double accelerazione_treno_avanti();

}  // namespace vardomix
