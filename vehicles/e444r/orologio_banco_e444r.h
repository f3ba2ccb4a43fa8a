#pragma once
// The E.444R desk clock: digital read-out and analogue dial of the simulated time of day.
namespace vardomix {

// Puts both clock backgrounds back when the time shown changed (start of each frame's drawing).
void e444r_sfondo_orologio();
// Writes the digits, draws the hands and records the time drawn (near the end of the frame).
void e444r_disegna_orologio();

}  // namespace vardomix
