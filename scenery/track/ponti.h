#pragma once
// Bridges, overpasses, rivers, roads and railways ahead of the train: the three small tables
// the view draws them from (stato_track.h), filled from the objects of the line.
#include <cstdint>

namespace vardomix {

// Keeps the tables of the bridges and crossings ahead ordered and scans the sections ahead.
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
// Under-the-line road and railway pieces at a line metre, depth in height units below the
// ground: a lane line (dashed when tratteggiata = 1), a median, one railway track (paloni: its
// catenary, 0 none).
void strada_riga(int32_t metro, double profondita, int32_t tratteggiata);
void strada_spartitraffico(int32_t metro, double profondita);
void strada_ferrovia(int32_t metro, int32_t paloni);
// True when points 0…7 of punti_poligono_2 equal ultimo_settore_cavalcavia.
bool cavalcavia_test_sezione();
// Re-tints the rail tops next to the train when the line ahead runs under an overpass.
void cavalcavia_ridisegna_rotaie_sopra();

// Redraws the rails on an overpass above the view after the poles-and-objects walk.
void cavalcavia_ridisegna_rotaie_sopra();

}  // namespace vardomix
