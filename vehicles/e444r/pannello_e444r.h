#pragma once
// The E.444R's further-controls panel as the models and the key handlers see it: whether it is
// shown, its loading when it opens, and the drawing of its contents.
namespace vardomix {

// Whether the panel picture box (Picture_comandi) is visible; and showing or hiding it.
bool e444r_pannello_visibile();
void e444r_pannello_visibile(bool visibile);

// Loads the panel picture "\444r\bmp\444r_altri_comandi.bmp", places it at the top of the
// window with its right edge at x = 797, loads the panel sprites (slots 35, 47, 58, 54–57)
// and cuts their background patches (36, 48, 59 and the hand-brake patch 84), and sets the
// panel's drawn copies so that the next drawing draws everything. A picture that cannot be
// read ends the program ("  53" with the file).
void e444r_carica_pannello_altri_comandi();

// Draws the contents of the panel, whether or not it is shown (every frame): each switch and
// the PMF selector when its state differs from its drawn copy, the hand-brake wheel always.
// The selector takes velocita_massima_treno to one of 105, 125, 130, 135.
void e444r_disegna_altri_comandi();

}  // namespace vardomix
