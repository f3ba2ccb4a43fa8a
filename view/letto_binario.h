#pragma once
// The open-line track bed: ground, ballast, sleepers, rails, rail tops and glints for one or
// two tracks, built on 85 screen rows at fixed distances ahead of the train (distanze_righe).
// For each row the route centreline at that distance gives the row's screen x, and every edge
// of the bed lies at a fixed half-width scaled by the row's distance; the outlines so made are
// filled row by row. The same rows serve the ground, the bridge deck and the junction pieces.

namespace vardomix {

// Draws the open-line track bed of the current frame onto the scene canvas.
void disegna_m_t_r();

// The row pass alone: writes the x of every outline point of this frame (ballast, sleeper
// bands, rails, rail tops, glints, ground and formation edges).
void calcola_righe_m_t_r();

// Single/double-track factor at pos (m): 0 two tracks at full spacing, 1 one track, a blend
// over the transition; sets numero_binari, fase_transizione_binari and
// numero_binari_linea_aerea for pos.
double binari12_calcola(double pos);

// The ramp easing e(x) = x^(2 − 2x) of the transitions, for 0 ≤ x < 1.
double rampa_transizione(double x);

}  // namespace vardomix
