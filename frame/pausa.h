#pragma once
// Pause and resume of the run. The run procedure owns the thread: a pause is the flag
// pausa_attiva that its frame loop tests, after which it only yields to the window system
// until the flag is cleared.
#include <cstdint>

namespace vardomix {

// Pauses the run (every caller passes 1): stops the sounds, redraws the scene and the desk
// once with the information rows, puts "Continua" in place of "Pausa" and writes the pause
// texts across the scene. A second call while paused only clears richiesta_pausa.
void ferma_simulazione(int32_t& modo);
void ferma_simulazione(int32_t&& modo = 1);
// Resumes the run (nothing while the train-configuration frame is open): the menus back in
// the running state, the viewers closed, the sounds restored. A run whose goal was reached
// before the pause and whose end has already asked for the next load ends now.
void riprendi_simulazione();

// The wait of a run procedure that has no frames to draw: yields to the window system
// (serving pause requests) until esci_scenario or fine_programma is set.
void attendi_fine_corsa();

}  // namespace vardomix
