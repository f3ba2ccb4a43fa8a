#pragma once
// Screen placement of the vehicles to couple to and of the scenario pictures, and the copy of
// the coupling picture that the view shades for light, distance and fog every frame.
#include <cstdint>

namespace vardomix {

// Keeps the coupling target (object 75) drawn while the train is right at it: from 6 m
// before its section start until 36.5 m after it.
void disegna_aggancio_estensione_disegno();
// The reference point of a coupling target or of a scenario picture at metre x on the track
// the train runs on: proiezione_x, proiezione_y (px) and the other projection results.
void disegna_aggancio_calcola_posizione(int32_t x);
void disegna_immagine_calcola_posizione(int32_t x);
// Copies the pixels of Form2's `aggancio` (just loaded) into immagine_aggancio_2.
void disegna_aggancio_memorizza_immagine();
// Writes into `aggancio` the kept pixels shaded for the light, the distance of metre x from the
// train and the fog; pure white (the mask's background) stays white.
void disegna_aggancio_aggiorna_immagine(int32_t x);

}  // namespace vardomix
