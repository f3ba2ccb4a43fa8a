#pragma once
// Scenario pictures beside the line (a house, an animal, a bird that flies off): a bitmap of the
// scenario's extra files, placed and sized by an object 70 and moved and lit by the object 71
// of the same section with the same first parameter, whose parameter byte keeps at run time the
// slot (1…20) the picture is loaded into. Near-white parts of a picture are transparent.
#include <cstdint>

namespace vardomix {

// The picture of that object 70: loaded into a free slot the first time, scaled to its size
// in metres at its distance, shaded, moved when it has a speed, laid over the scene through
// its mask. Pictures within 80 m of either end of the current station are not drawn.
void disegna_immagine(int32_t s, int32_t slot);

// tipo 0: keeps a copy of the pixels of slot k just loaded; tipo 1: shades slot k for
// display (minimum brightness e and headlight response r in tenths, the picture's metre
// posizione, fade distance distanza_sfumatura in metres); tipo 2: releases the copy of slot k.
// A slot outside 1…20 is ignored.
void disegna_immagine_aggiorna(int32_t tipo, int32_t k, int32_t e, int32_t r, int32_t posizione,
                               int32_t distanza_sfumatura);

}  // namespace vardomix
