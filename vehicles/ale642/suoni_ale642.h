#pragma once
// Sounds of the ALe 642.
namespace vardomix {

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since its own last update; then updates the vehicle's and the line's sounds. The frame-rate
// governor calls it four times per frame while it waits.
void ale642_passo_suoni();

// After a pause (and once at run start): restarts the vehicle's continuous loops and clears
// its sound-state flags, so that the next sound update starts what should play.
void ale642_ripristina_suoni();

// Stops the old sounds and loads the ALe 642's sound files.
void ale642_carica_suoni();
// Keeps the motor-sound stream filled.
void ale642_flusso_motori();
// The per-frame sound update: running and motor volumes, switch and contactor sounds,
// pantograph manoeuvres, the breaker's closing sequence.
void ale642_aggiorna_suoni();

}  // namespace vardomix
