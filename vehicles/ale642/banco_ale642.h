#pragma once
// The ALe 642's cab desk as the run procedure and the models call it: the cab layout, colours
// and bitmaps, the further-controls panel, the lamps, the needles and handles, the clock and
// the cab-signal display.
#include <cstdint>
#include <string>

#include "platform/gdi.h"

namespace vardomix {

// Reads a cab layout file (full path) into the desk positions.
void ale642_carica_cabina(const std::string& percorso);
// Reads the instrument colours; non-zero when the file ends inside a record.
int ale642_carica_colori();
// Loads the desk picture and the sprite slots.
void ale642_carica_bitmap();

// The further-controls panel: opened or closed, and a press on it (panel pixels).
void ale642_mostra_altri_comandi();
void ale642_clic_altri_comandi(float x, float y);
void ale642_disegna_altri_comandi();
// The hand-brake wheel's black ring on the panel.
void ale642_disegna_manopola();

// Lamps, switches and buttons whose state changed.
void ale642_disegna_spie();
// The full redraw's part for the slip lamp and the anti-slip fault lamp: painted again as last
// drawn, so a desk loaded afresh under a restored run shows them as they were saved.
void ale642_ridisegna_spie_slittamento();
// Sets the last-drawn copies of the desk's buttons, switches and lamps so that the next
// painting draws them all (run start).
void ale642_copie_banco_da_ridisegnare();
// One lamp: dark below the battery threshold, lit during the lamp test, else lit for state 1;
// copied only when the state differs from its last-drawn copy, which it updates.
void ale642_disegna_spia(int32_t stato, int32_t& disegnato, int32_t x, int32_t y, int su, int giu);

// The clock's background and digits.
void ale642_sfondo_orologio();
void ale642_disegna_orologio();

// Needles and handles, each recording the value it drew.
void ale642_lancetta_tachimetro();
void ale642_disegna_freno_continuo();
void ale642_disegna_freno_moderabile();
void ale642_lancetta_voltmetro_linea();
void ale642_lancetta_amperometro_linea();
void ale642_lancetta_amperometro_ramo();
void ale642_lancette_doppio_manometro();
void ale642_lancetta_serbatoi();
void ale642_lancetta_voltmetro_batterie();
void ale642_disegna_leva_coppia_manuale();
void ale642_disegna_leva_invertitore();
// A filled ring around (cx, cy) drawn as two half-ring polygons of 2n + 3 points on `oggetto`.
void ale642_disegna_settore(Superficie& oggetto, int32_t cx, int32_t cy, int32_t raggio_interno, int32_t raggio_esterno,
                            COLORREF colore_bordo, COLORREF colore_riempimento, int32_t n);

// The cab-signal display: reset of its state (mode 0 also blanks the lamps) and the lamps.
void ale642_azzera_rs(int modo);
void ale642_disegna_rs();

}  // namespace vardomix
