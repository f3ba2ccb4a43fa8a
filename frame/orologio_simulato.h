#pragma once
// The simulated clock and the per-frame position bookkeeping that every run procedure calls
// at fixed points of its frame loop. They read and write shared state only.
#include <cstdint>

namespace vardomix {

// Measures the real time of the frame from the tick counter and advances the simulated
// clock: passo_tempo, passo_tempo_reale, tick_secondi, tick_precedente, ora_simulata, ore,
// minuti, secondi, scala_tempo_suoni. A counter that wrapped or went back gives a zero step.
void aggiorna_orologio();

// From posizione_treno: the whole metre and its fraction, the eye point, the reference
// point behind it and the viewing direction, with the sideways shift of the eye inside the
// current station (spostamento_laterale_vista, distanza_inizio_stazione,
// distanza_fine_stazione).
void aggiorna_riferimenti_posizione();

// Clears the scene state left from a previous run (rain window, fog and tunnel flags, the
// bridge sound finding, the signal chain behind the train ahead, the background-noise
// lock, the document page-change guard).
void azzera_variabili_corsa();

// Seconds from the time of day b to the time of day a (s since midnight), across midnight;
// 0 when a is not later than b.
int32_t differenza_secondi(int32_t a, int32_t b);

// The sideways shift of the eye at metre m inside the current station, the reference
// point lying c metres behind the eye (0 for the eye itself). Sets the two station
// distances when the station applies at m; leaves them as they are otherwise.
double spostamento_stazione(int32_t m, double c);

}  // namespace vardomix
