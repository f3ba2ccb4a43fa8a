#pragma once
// Colour by distance and fog: a scene colour faded towards the daylight grey (haze), towards
// black in tunnels or towards the fog colour, the open-air length of line between the train
// and a point that drives the fog, the mix of two colours and the rail-top colours under the
// headlights. Colours are RGB values, red in the low byte; every blended channel is rounded
// to the nearest integer, halves to even.
#include <cstdint>

namespace vardomix {

// Haze over 300 × fattore_portata metres (black when autoilluminato ≠ 0, else the daylight
// grey), then fog by the open-air distance when distanza_nebbia > 0.
int32_t calcola_colore_distanza(int32_t colore, double distanza, int32_t autoilluminato, double fattore_portata);
// Station and structure elements at metre_disegno: overpass shade, tunnel black, haze or fog.
int32_t calcola_colore_distanza_nebbia(int32_t colore);
// Distant scenery at metro_disegno (range 30 km without fog).
int32_t calcola_colore_lontano(int32_t colore);
// Self-lit things, which only fog dims; distanza in metres ahead of the train.
int32_t applica_nebbia(int32_t colore, int32_t distanza);
// Metres of open-air line (25 m halves of the 50 m records) between the train and position p,
// looking at most about 800 m ahead; 0 when p is not ahead of the train.
double misura_tratti_galleria(double p);
// a + (b − a) × f per channel, f kept within 0…1.
int32_t mescola_colori(int32_t a, int32_t b, double f);
// RGB(CInt(luminosita × r), CInt(luminosita × g), CInt(luminosita × b)).
int32_t calcola_colore_luminosita(double r, double g, double b);
// The reflected and the day colour of the rail tops from the "rotaie parte superiore" entry.
void calcola_colore_rotaie_fari();

}  // namespace vardomix
