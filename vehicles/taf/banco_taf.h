#pragma once
// The TAF's desk as the run procedure and the handlers call it: the cab layout, pictures,
// colours, the physical-desk map, lamps, further-controls panel, cab-signal display, needles,
// handles and read-outs. Every painter records the value it drew, so that the run procedure
// redraws an element only when its value moved; the pictures come from "\taf\bmp".
#include <cstdint>
#include <string>

#include "platform/gdi.h"

namespace vardomix {

// Loads the desk colours "\Taf\colori_taf.txt"; non-zero when a record is cut short.
int32_t taf_carica_colori();
// The desk picture, sprites, background patches, masks and lever travels ("\taf\bmp").
void taf_carica_bitmap();
// The cab layout file at the path; a missing file ends the program ("  20B").
void taf_carica_cabina(const std::string& percorso);

// Rules the painters share: a lever travel from its track and knob heights (at least 1, with a
// warning); the knob's top row for a lever position 0…1; the tick box of a set current on
// monitor page 3; the right monitor's page for a start-up step; a read-out's text; whether a
// lamp is powered so long after power-up; a press on the bipolar switch (panel pixels).
int32_t taf_corsa_leva(int32_t altezza_traccia, int32_t altezza_manopola);
int32_t taf_y_manopola(double posizione, double corsa, int32_t y0);
int taf_casella_corrente(double corrente);
int32_t taf_pagina_schermo_dx(int32_t passo);
std::string taf_testo_lettura(double valore);
bool taf_spia_alimentata(double tempo, double soglia);
bool taf_bipolare_colpito(float x, float y, const POINTAPI& p, int32_t w, int32_t h);
// The flashing 75 lamp at a wall-clock time of day (s): lit 0.8 s of every 1.4 s.
bool taf_75_acceso(double ora_del_giorno);

// Loads the physical desk's channel map and its calibration.
void taf_carica_scheda_banco();

// Lamps, switches and buttons whose state changed since they were drawn.
void taf_disegna_spie();
// The full redraw's part for the slip lamp: painted again as last drawn, so a desk loaded
// afresh under a restored run shows it as it was saved.
void taf_ridisegna_spia_slittamento();
// The further-controls panel: shown or hidden, its contents, a press on it (panel pixels).
bool taf_pannello_visibile();
void taf_pannello_visibile_imposta(bool visibile);
void taf_mostra_altri_comandi();
void taf_disegna_altri_comandi();
void taf_clic_altri_comandi(float x, float y);

// Cab signalling: the display kept in step with the state (and the mode last drawn), and the
// RS key's movements: power up or down, reset, lamps dark (mode 0) or kept (mode 1).
void taf_disegna_rs();
void taf_azzera_rs(int32_t modo);

// The clock background and hands.
void taf_sfondo_orologio();
void taf_disegna_orologio();

// The needles, handles and read-outs of the drawing block.
void taf_lancetta_tachimetro();
void taf_lancetta_chilonewton();
void taf_disegna_freno_continuo();
void taf_disegna_freno_moderabile();
void taf_lancetta_voltmetro_linea();
void taf_lancetta_amperometro_linea();
void taf_scrivi_corrente_impostata();
void taf_scrivi_velocita_impostata();
void taf_scrivi_voltmetro_linea();
void taf_lancetta_cilindri();
void taf_lancetta_voltmetro_batterie();
void taf_disegna_leva_coppia_manuale();
void taf_disegna_leva_coppia_automatica();
void taf_disegna_leva_velocita();
void taf_disegna_leva_invertitore();
// Painters the two multiple units share.
void ale642_lancette_doppio_manometro();
void ale642_lancetta_serbatoi();

// Copies a background patch of the sprite cache onto the main window (top-left corner), and
// one centred on a desk position; nothing for a slot not loaded.
void taf_copia_sfondo(int slot, int32_t x, int32_t y);
void taf_copia_sfondo_centrata(int slot, int32_t x, int32_t y);
// Lays the desk's window overlay (slot 8 mask, slot 9 picture) on the scene canvas.
void taf_sovrapponi_cabina();

}  // namespace vardomix
