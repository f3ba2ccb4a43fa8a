#pragma once
// The E.444R's sound set: which wave file of "\444r\suoni\" goes into which shared buffer,
// the sample pieces kept for the spliced sounds, the block sizes, lengths and base
// frequencies derived from them, and the restore of the loops after a pause.

namespace vardomix {

// Releases every buffer, then loads the whole set in its fixed order. A missing or too short
// file ends the program inside carica_suono ("  6A", "  6B"); pieces that do not fit together
// end it with "  6C" (blower or tunnel loop shorter than its start piece), "  6D" (motor file
// not 16-bit, or shorter than its write-ahead block plus 300 bytes), "  6F" (horn, whistle or
// compressor loop shorter than its start piece) or "  7F" (that loop shorter, in bytes, than
// its end piece's length in ms plus 500). Loading stops at the first failure.
void e444r_carica_suoni();

// After a pause (and once at run start): the brake-air, slip, sanding, cab-signal and
// first-raising flags go to 0; with the reverser set and the desk in state 3 or 4 the blower
// loop plays again from the buffer's start (streaming timers off), otherwise it stops.
void e444r_ripristina_suoni();

}  // namespace vardomix
