#pragma once
// Small drawing helpers shared by the lineside signal painters: text on the scene canvas in
// the signs' font, the flash phases of the computer clock, and pixel rounding.
#include <cstdint>
#include <string>

#include "platform/gdi.h"
#include "platform/numeri.h"

namespace vardomix::segnali {

// Pixel coordinate: the nearest integer, halves to even.
inline int32_t R(double v) { return CLng(v); }
// Font size in points from a real: rounded, at least 1.
inline int32_t dimensione_carattere(double v) { return CLng(v) < 1 ? 1 : CLng(v); }

// Text in "arial" of that size and weight, colour, format, in the box (left, top, right, bottom).
void scrivi(const std::string& testo, int32_t sinistra, int32_t alto, int32_t destra, int32_t basso, int32_t dimensione,
            bool grassetto, int32_t colore, uint32_t formato);
// Box outlined in the pen and filled with the brush, its left and top raised to at least 0.
void rettangolo_tavola(int32_t sinistra, int32_t alto, int32_t destra, int32_t basso, int32_t bordo, int32_t fondo);

// The 1.6 s flash phase of the main signals: on while Int(10 t) Mod 16 > 8.
bool fase_lampeggio_accesa();
// The level-crossing protection lamp: lit while Int(10 t) Mod 16 ≤ 8.
bool fase_pl_accesa();
// The dwarf signals' flashing: lit while Round(t) Mod 3 is 0 or 1.
bool fase_marmotta_accesa();

constexpr uint32_t formato_centrato = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 293
constexpr uint32_t formato_sinistra = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;    // 292
constexpr uint32_t formato_basso_sinistra = DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP;        // 296

}  // namespace vardomix::segnali
