#pragma once
// Sprite and mask helpers: the mask of a sprite (its near-white pixels, every channel at least
// 248, kept as they are; every other pixel black), laid with MERGEPAINT under the sprite laid
// with SRCAND, and the cut-outs of the main window and of the further-controls panel that
// restore what lies behind a moving sprite.
#include <cstdint>

#include "platform/controlli.h"

namespace vardomix {

// Makes `maschera` the mask of `sprite` (same size).
void crea_maschera(PictureBox& sprite, PictureBox& maschera);
// Sizes the picture to (x2 − x1) × (y2 − y1) and copies that rectangle of the main window
// (tela_form1) into it.
void ritaglia_da_form(PictureBox& immagine, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same with the further-controls panel (tela_comandi) as the source.
void ritaglia_da_comandi(PictureBox& immagine, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace vardomix
