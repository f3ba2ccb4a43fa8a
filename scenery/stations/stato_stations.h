#pragma once
// Shared state of the stations. Other subsystems append here.
#include <array>
#include <cstdint>

namespace vardomix {

inline int32_t stazione_corrente = 0;     // index into scenario.stazioni of the current station, 0 on the open line
inline std::array<double, 7> coefficienti_testa_stazione{};  // station-head constants (set at start-up)
inline std::array<int32_t, 21> vertici_testa_stazione{};     // vertex counts of the station heads (8, 4, 4) × 7

inline int32_t stazione_successiva = 0;    // station within 2,000 m ahead, 0 none
inline int32_t scostamento_inizio_disegno = 0;  // m added to the drawing walk's start; non-zero at a terminus
inline int32_t stazione_di_testa = 0;      // 1 while the station drawn is a terminus

inline int32_t distanza_stazione = 0;      // m: distance of a tunnel exit close ahead, 0 none (limits the rain streaks)
inline int32_t testa_stazione_disegnata = 0;
// Placement of the pole row being drawn, set per row by the station drawers (0 on the open line).
inline double scostamento_pali_stazione = 0;         // mm: lateral offset of the station's pole rows
inline double scostamento_pali_destri_stazione = 0;  // mm: extra offset of the right-hand pole row
inline int32_t correzione_palo_destro_stazione = 0;  // px: right-hand pole drawn this much further left and lower
inline double altezza_extra_palo_stazione = 0;       // m: extra height of the row's left-hand pole // 1 once the head of a terminus has been drawn in this frame

}  // namespace vardomix
