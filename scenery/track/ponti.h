#pragma once
// Bridges, overpasses, rivers, roads and railways ahead of the train: the three small tables
// the view draws them from (stato_track.h), filled from the objects of the line.
#include <cstdint>

namespace vardomix {

// One step of the upkeep of the tables: one comparison of the bubble sort that keeps the
// crossing table farthest first, and seven sections of the scan of the 6 km behind the train
// for bridges and crossings.
void ponte_fiume_strada_ferrovia_varie();

// The bridge object (code 86) of that slot enters the bridge table when its parameter byte is
// 1: start 50·section − 90 (− 97 when its second parameter is not 0); an entry that is free,
// more than 700 m ahead or more than 200 m behind is reused; a full table drops it.
void disegna_ponte_memorizza_dati(int32_t sezione, int32_t slot);
// The river, road or railway crossing (code 87) of that slot enters the crossing table at
// 50·section − 100 + its parameter byte.
void disegna_fiume_strada_ferrovia_memorizza_dati(int32_t sezione, int32_t slot);
// Records an overpass extent (m) unless an entry already starts there.
void disegna_cavalcavia_memorizza_dati(int32_t inizio, int32_t fine);
// Pieces of a road or railway passing under the line, as bands across the whole view at line
// metre n, h being the depth of the road below the line in reduced metres: a road marking
// (dashed when tratteggiata is not 0; drawn 14 to 180 m ahead), a median with its kerb posts
// (14 to 170 m ahead), one railway track with ballast, sleepers (below 70 m) and rails, and
// with tipo 1 or 2 its masts, arms and contact wire (below 60 m); 13.5 to 300 m ahead.
void strada_riga(int32_t n, double h, int32_t tratteggiata);
void strada_spartitraffico(int32_t n, double h);
void strada_ferrovia(int32_t n, int32_t tipo);
// True when points 0…7 of punti_poligono_2 equal ultimo_settore_cavalcavia.
bool cavalcavia_test_sezione();
// Re-tints the rail tops next to the train when the line ahead runs under an overpass: towards
// the headlight colour the deeper the overpass reaches (fully from 80 m).
void cavalcavia_ridisegna_rotaie_sopra();

}  // namespace vardomix
