#pragma once
// The traction motors' whine, synthesised: odd harmonics whose pitch follows the speed,
// written block by block into the looping motor buffer just ahead of its play cursor.

namespace vardomix {

// Keeps about blocco_suono_motori bytes written ahead of the motor buffer's play cursor.
// Silent below 2 m/s; the fundamental is 36.75 |v| rad/s (about 5.85 |v| Hz). When the cursor
// has overtaken the write position the stream restarts at the cursor, so the write-ahead
// never grows beyond one block plus one tick's worth.
void e444r_flusso_motori();

}  // namespace vardomix
