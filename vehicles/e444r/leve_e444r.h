#pragma once
// The E.444R's handles on the desk: the two brake handles (drawn as rotating polygons, the
// straight-air one also in the outside view) and the five sliding levers with masked knobs.
// Each painter records the value drawn and where its knob went (for the mouse), also when the
// handle is not on this desk.
#include <cstdint>

namespace vardomix {

// Automatic brake valve handle at posizione_freno_continuo (θ = 0.95 p − 3.76).
void e444r_disegna_freno_continuo();
// Straight-air brake handle on the desk at posizione_freno_moderabile (θ = 0.785 − 1.454 l).
void e444r_disegna_freno_moderabile();
// Every frame, on the scene canvas: the part of the straight-air handle above the desk edge.
void e444r_disegna_freno_moderabile_leva();

void e444r_disegna_leva_regolazione();
void e444r_disegna_leva_combinazione();
void e444r_disegna_leva_indebolimento();
void e444r_disegna_leva_comando_manuale();
void e444r_disegna_leva_invertitore();

// Top of a sliding lever's knob: value 1 at the top of the track, 0 at the bottom.
int32_t e444r_cima_manopola(double valore, double corsa, int32_t y_binario);

}  // namespace vardomix
