#pragma once
// Sounds of the E.646 (and the E.645 with its own sounds).
namespace vardomix {

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since its own last update; then updates the vehicle's and the line's sounds. The frame-rate
// governor calls it four times per frame while it waits.
void e646_passo_suoni();

// After a pause (and once at run start): restarts the vehicle's continuous loops and clears
// its sound-state flags, so that the next sound update starts what should play.
void e646_ripristina_suoni();

// Stops the old sounds and loads the E.646's wave files.
void e646_carica_suoni();
// Refills the streamed motor sound.
void e646_flusso_motori();
// The per-frame sound update before the drawing block: the clicks of the switches, the
// breaker's closing sequence, the blowers and the sanders.
void e646_aggiorna_suoni();

}  // namespace vardomix
