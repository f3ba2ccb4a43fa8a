#pragma once
// Shared state of the lineside signals and signs. Other subsystems append here.
#include <array>
#include <cstdint>

#include "platform/gdi.h"

namespace vardomix {

inline int32_t palo_tavola = 0;  // post of the sign just drawn (0 = no post); read by the art. 53bis board
inline int32_t& tipo_lato_sx = palo_tavola;  // kind of the left-hand head of the signal just decoded (0 none)
inline int32_t tipo_lato_dx = 0;             // kind of its right-hand head (0 none, 1 banded, 2 plain)
inline double distanza_segnale = 0;  // m: distance of the sign being drawn (its post's outline colour)
inline double distanza_marmotta =
    0;  // m: distance of the dwarf signal being drawn (metro_disegno − posizione_treno − 40)
inline int32_t segnale_in_galleria = 0;  // 1 when the main signal being drawn stands in a tunnel section
// Lamp codes 1…3 (index 1…3, index 0 unused) of the left-hand and the right-hand head.
inline std::array<int16_t, 4> luci_segnale_sx{};
inline std::array<int16_t, 4> luci_segnale_dx{};
// Where a cab-signalling board hangs on the section's signal (segnale_proiezione_y, in
// view/stato_view.h, is its y; 0 there means no signal was drawn in the section).
inline double segnale_proiezione_x = 0;          // px
inline double segnale_proiezione_larghezza = 0;  // px per metre across the line
inline int32_t indicatori_ad_spenti = 0;  // −1: the "A" and "D" letters of permissive boards show dark

inline int32_t appoggio_intero_2 = 0;  // stripe count of the striped slow-down board just drawn

// Road surfaces and islands of the level crossings, queued by the crossing drawer for the next
// frame's track bed (which paints them under the rails and empties the queues).
inline constexpr int32_t capienza_poligoni_pl = 11;     // road polygons of 12 points
inline constexpr int32_t capienza_quadrilateri_pl = 4;  // island pairs of 8 points
inline std::array<POINTAPI, 133> poligoni_pl{};          // px
inline std::array<int32_t, 12> colori_poligoni_pl{};     // RGB of each queued road polygon
inline int32_t numero_poligoni_pl = 0;
inline std::array<POINTAPI, 33> quadrilateri_pl{};       // px
inline std::array<int32_t, 5> colori_quadrilateri_pl{};  // RGB of each queued island pair
inline int32_t numero_quadrilateri_pl = 0;

// The features below a signal head, decoded from the four words of a features object.
struct tipo_caratteristiche_segnale {
  int32_t numero = 0;                    // v: signal number (shown when > 0)
  int32_t suffisso_d = 0;                // g1: 1 = "d" after the number
  int32_t indicatore_permissivo = 0;     // h: 1 "P" line; 2…13 permissive-letter board
  int32_t itinerario = 0;                // a: route number 1…19
  int32_t tabella_triangolare = 0;       // b: 1 plain, 2 with "60"
  int32_t avanzamento = 0;               // c: advance state of the start/advance indicator
  int32_t avvio = 0;                     // d: start state
  int32_t cartello_interno_esterno = 0;  // e: 1 protection colours, 2 departure colours
  int32_t testo_interno_esterno = 0;     // f: "EST.", "INT.", "INT." over N.1…N.4
  int32_t progressiva_km = 0;            // w: chainage kilometres
  int32_t passaggi_livello = 0;          // i: level-crossing line ("PL", "2PL"…)
  int32_t prefisso_km = 0;               // j: 1 = chainage begins with "Km "
  int32_t progressiva_rossa = 0;         // k: 1 = chainage in red letters
  int32_t progressiva_m = 0;             // z: chainage metres
  int32_t bis_ter = 0;                   // n: 1 "Bis", 2 "Ter"
};
inline tipo_caratteristiche_segnale caratteristiche_segnale;

}  // namespace vardomix
