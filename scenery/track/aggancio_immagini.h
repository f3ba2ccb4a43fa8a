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
// Copies the pixels of Form2's `aggancio` (just loaded) into immagine_aggancio_2, exactly
// its h rows. A picture wider or taller than massimo_lato_immagine_aggancio is refused with an
// information box and left undrawn.
inline constexpr int32_t massimo_lato_immagine_aggancio = 4096;  // px
inline constexpr int testo_immagine_aggancio_troppo_grande = 1197;
void disegna_aggancio_memorizza_immagine();
// After a saved run state is read: pixel arrays whose size is not the picture's w·h·4 (+1)
// are dropped and the picture is loaded again at its next drawing.
void aggancio_verifica_immagini_salvate();
// Writes into `aggancio` the kept pixels shaded for the light, the distance of metre x from the
// train and the fog; pure white (the mask's background) stays white.
void disegna_aggancio_aggiorna_immagine(int32_t x);

}  // namespace vardomix
