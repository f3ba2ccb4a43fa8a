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

namespace vardomix {

// --- The station poles-and-objects pass (recomputed by every pass) -------------------------
inline int32_t distanza_disegno_inizio_stazione = 0;  // m: metro_disegno − inizio of the last section drawn in view
inline int32_t distanza_disegno_fine_stazione = 0;    // m: fine − metro_disegno of that section
inline int32_t sezione_in_vista = 0;     // 1 while the section drawn lies inside the view half-angle
inline int32_t galleria_in_vista = 0;    // 1 while its tunnel mouth can be seen (not 0.11 rad outside)
inline int32_t fabbricato_in_vista = 0;  // 1 while the station has a building and the section is not 0.2 rad outside
inline double palo_x = 0;                // px: projected pole reference point of the section
inline double palo_y = 0;
inline double palo_larghezza = 0;        // px per lateral metre there
inline double scostamento_binario_treno = 0;      // mm: station track the train runs on (−7800, −2500; 0 outside)
inline double scostamento_intervia_stazione = 0;  // mm: −5800 inside the station, 0 outside
inline int32_t spostamento_vicino_fine_stazione = 0;  // px: shift of the pole reference at the station end near the train
// Station values K1…K5 of the section (m, index 0 unused): lateral distances and heights the
// layouts place their poles and wires by.
inline std::array<double, 6> valori_k_stazione{};
// Head arrangement of the departure signals 1 and 2 and of 3 and 4: square sail plate,
// arrow board, and the head's drop (m, as a height term).
inline int32_t vela_segnale_partenza_1 = 0;
inline int32_t freccia_segnale_partenza_1 = 0;
inline double altezza_testa_segnale_partenza_1 = 0;
inline int32_t vela_segnale_partenza_3 = 0;
inline int32_t freccia_segnale_partenza_3 = 0;
inline double altezza_testa_segnale_partenza_3 = 0;
// Support terms s1…s5 of the departure signals (index 0 unused; −10 = no light) and the
// lateral adjustments e1…e4 of their heads (m), set up once per pass.
inline std::array<double, 6> termini_segnali_partenza{};
inline std::array<double, 5> correzioni_teste_partenza{};
// px: back wall of a terminus head (left, top, right, bottom), set by the pass at the section
// 100 m before the end and read by the head 50 m nearer.
inline std::array<int32_t, 4> rettangolo_testa{};

}  // namespace vardomix
