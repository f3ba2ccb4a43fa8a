#pragma once
// Further plates of the departure signals.
#include <cstdint>

namespace vardomix {

// The further plates of the departure signal whose object 110 lies in the section, at the head
// position (proiezione_x, proiezione_y) with the unit proiezione_larghezza; nothing when the
// section holds no object 110.
void disegna_segnale_partenza_altre_caratteristiche(int32_t& sezione, int16_t& luce_1, int16_t& luce_2);

}  // namespace vardomix
