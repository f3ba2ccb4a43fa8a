#pragma once
// Sounds of the E.646 (and the E.645, which runs the same code with its own set).
#include <cstdint>

namespace vardomix {

// The sound tick: returns at once unless at least 15 ms of the tick counter have passed
// since its own last working tick; then the line's sounds, the brake air, horn and
// compressor, the motor volume (from the effort) and stream, the points and joints, the
// notching clicks, a pending grouping change, the traction cut-out's contactor sequence,
// the CEM drum and the master controller's handle sounds. The frame-rate governor calls it
// while it waits.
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
// The same loading, checks and derived values from the set of the locomotive `sigla` ("646" or
// "645"): every file is "\<sigla>\suoni\<sigla>_<name>.wav".
void e646_carica_suoni_di(const char* sigla);

// Tops up the looping motor buffer with the synthesised whine (odd harmonics at a pitch
// proportional to the speed, two resonance bands) so that 0.3 s of sound stays ahead of the
// play cursor; after the cursor overtook the write position it writes the gap plus 0.3 s
// (at most 0.8 of the buffer).
void e646_flusso_motori();
struct tipo_sintesi_motori;
// The same top-up with its own values and the train speed (and slip speed) scaled by
// `rapporto` wherever it enters: the E.645's motors turn faster at the same speed.
void e646_flusso_motori_con(tipo_sintesi_motori& valori, double rapporto);

// A contactor click (a: buffer_chiudi_apri, b: buffer_chiudi_apri_2) at a volume in 1/100 dB;
// while the source still sounds, a duplicate plays in the first pool slot not playing once,
// so up to ten clicks overlap; with all ten busy nothing plays.
void e646_suona_polifonico_a(int32_t volume);
void e646_suona_polifonico_b(int32_t volume);

// The notch-0 contactor (volume from the ammeter) and the breaker opening (volume from the
// ammeter current scaled by the grouping the notch implies).
void e646_suona_apri_a();
void e646_suona_apertura_ir();

// Brake-pipe hiss (application, release), the rapid-brake blast, the cab-signal alarm and the
// switch-in discharge, following the brake model's pressures.
void e646_suoni_freno();

// Points and rail joints of the line under the train; their recordings, loaded ahead at the
// sound load.
void e646_suoni_scambi();
void e646_suoni_giunzioni();
void e646_precarica_suoni_giunzioni();

// The per-frame sound update before the drawing block: the clicks of the switches, the
// breaker's closing sequence, the blowers and the sanders.
void e646_aggiorna_suoni();

}  // namespace vardomix
