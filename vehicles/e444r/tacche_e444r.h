#pragma once
// The E.444R's notch display: grouping letter, notch, field weakening, VM, C, VR and MTE.
#include <cstdint>

namespace vardomix {

// Every frame before the scenery: what the display shows (display_modo, display_spia_vr,
// display_spia_compressore, display_interdizione_trazione), then its blank background.
void e444r_stato_spie();
// Every frame after the needles: draws the display (nothing while the control circuits are off).
void e444r_disegna_display();

// The sprite slot of the grouping letter for display_modo (0: none, −1), and of the
// field-weakening sign for a step (0: small p; 1…9: the digit; other steps −1).
int32_t e444r_slot_lettera_display(int32_t modo);
int32_t e444r_slot_indebolimento_display(int32_t passo);

}  // namespace vardomix
