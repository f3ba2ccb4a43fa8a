#pragma once
// The E.444R desk's lamps, switches and push buttons, the anti-slip lamps and the hand-brake
// wheel of the further-controls panel.
#include <cstdint>

#include "platform/superficie.h"

namespace vardomix {

// Draws every desk lamp, switch and push button whose state differs from its drawn copy (the
// lit sprite or the unlit patch at its layout position) and updates the copies; a copy of −1
// forces the redraw. An element not on this desk is not drawn, but its copy follows its state.
void e444r_disegna_spie();

// The anti-slip lamps (device active, slipping axles, intervention per axle): the random
// flicker of the slip lamps during the anti-slip test, and the intervention flag of each axle,
// which follows its slip flag 0.7 s after the axle's slip lamp last changed.
void e444r_disegna_antislittante();

// Paints the anti-slip lamps again as their drawn copies say they stand, touching no state:
// the full redraw's part for them. A desk loaded afresh under a restored run (whose copies come
// back with it) then shows them as they were, where the change test alone would leave them dark.
void e444r_ridisegna_antislittante();

// The hand-brake wheel on the panel at posizione_freno_a_mano, turned by freno_a_mano (six turns
// from 0 to 1); records freno_a_mano_disegnato.
void e444r_disegna_manopola();

// A filled ring between the two radii around (x, y), in two half rings of `passi` steps each.
void e444r_disegna_settore(Superficie& immagine, int32_t x, int32_t y, int32_t raggio_interno, int32_t raggio_esterno,
                           COLORREF bordo, COLORREF interno, int32_t passi);

}  // namespace vardomix
