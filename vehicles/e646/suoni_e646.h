#pragma once
// Sounds of the E.646 (and the E.645 with its own sounds).
namespace vardomix {

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since its own last update; then updates the vehicle's and the line's sounds. The frame-rate
// governor calls it four times per frame while it waits.
void e646_passo_suoni();

// After a pause (and once at run start): the brake-air, slip-note, sanding, cab-signal and
// first-raising flags go to 0; the blowers (V button with the auxiliaries powered) and each
// running compressor go straight back to their steady loop, their splice timers off; the
// machines that are not running are stopped. Calling it twice leaves the same state.
void e646_ripristina_suoni();

// Releases every buffer, then loads the E.646's wave set of "\646\suoni\" in its fixed
// order and derives block sizes, lengths and base frequencies. A missing or too short file
// ends the program inside carica_suono ("  6A", "  6B"); pieces that do not fit end it with
// "  6C" (blower, compressor or tunnel loop shorter than its start piece), "  6D" (motor file
// not 16-bit, or shorter than its write-ahead block plus 300 bytes), "  6F" (whistle, horn or
// first-raising loop shorter than its start piece) or "  7F" (such a loop lasting less than
// its end piece plus 500 ms). Loading stops at the first failure. Nothing plays.
void e646_carica_suoni();
// Refills the streamed motor sound.
void e646_flusso_motori();
// The per-frame sound update before the drawing block: the clicks of the switches, the
// breaker's closing sequence, the blowers and the sanders.
void e646_aggiorna_suoni();

}  // namespace vardomix
