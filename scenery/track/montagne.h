#pragma once
// The mountains over tunnel entrances: a hill of flat faces built from a fixed shape around
// the tunnel mouth (chosen by the covered byte of the tunnel's first section), the portal
// ring round the opening in the face that meets the track, the ridge between two tunnels
// close together, the distant mountains of the view and the index of the next mountain.
#include <cstdint>

namespace vardomix {

// indice_montagna_vicina: the first tunnel whose end lies ahead of the train, 0 when none.
void montagna_vicina();

// The mountains of the tunnels starting beyond the drawing range of the poles-and-objects
// pass, farthest first (between the fog and the pass).
void disegna_montagne_lontane();

// The mountain of the tunnel starting at metre s (a multiple of 50).
void disegna_montagna(int32_t s);

// The portal ring with its joints and the face a1 (lower right), a2, a3, a4 around the
// opening, for the mountain whose origin is metre o; dR and dL are the shape's lateral
// positions of a1 and a2 (m).
void disegna_quadrilatero_ingresso_galleria(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t bordo_faccia,
                                            int32_t riempimento_faccia, int32_t bordo_portale,
                                            int32_t riempimento_portale, int32_t o, double dR, double dL);

}  // namespace vardomix
