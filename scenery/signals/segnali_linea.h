#pragma once
// Lineside signals on the open line: the main signals with their post, plates and lamps, and
// the dwarf signals standing on the line.
#include <cstdint>

namespace vardomix {

// The lineside signal at the metre, its three lamps showing the given codes (one decimal
// digit per lamp, see supervision/aspetti_segnali.h) and the signal's parameter word.
void disegna_segnale(int32_t metro, int16_t& luce_1, int16_t& luce_2, int16_t& luce_3, int16_t parametro);
// The dwarf signal on the line of the section, showing the light code as its first (1) or
// second (0) light.
void disegna_marmotta_linea(int32_t sezione, int32_t codice_luce, int32_t numero_luce);

}  // namespace vardomix
