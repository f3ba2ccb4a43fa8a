#pragma once
// Sounds of the TAF.
namespace vardomix {

// Stops the previous vehicle's sounds and loads the TAF's.
void taf_carica_suoni();

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since its own last update; then updates the vehicle's and the line's sounds. The frame-rate
// governor calls it four times per frame while it waits.
void taf_passo_suoni();

// The per-frame sound update (rolling and motor volumes, switches, pantographs, compressors).
void taf_aggiorna_suoni();

// Primes and refills the motor-sound stream.
void taf_flusso_motori();

// After a pause (and once at run start): restarts the vehicle's continuous loops and clears
// its sound-state flags, so that the next sound update starts what should play.
void taf_ripristina_suoni();

}  // namespace vardomix
