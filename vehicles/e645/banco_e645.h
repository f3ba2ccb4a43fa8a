#pragma once
// The E.645's cab desk: the E.646's desk (slots, patches, layout elements) with the E.645's
// own pictures, and its further-controls panel.
namespace vardomix {

// Places the scene canvas and loads the desk from "\645\bmp\" (names "645_…"): the desk
// picture, the overlay strip and its mask, the background patches, every sprite; with a steady
// 75 lamp the unlit lamp comes from the 180's place. A picture that cannot be read ends the
// program naming it. The panel is hidden.
void e645_carica_bitmap();

// Shows the further-controls panel, loading its pictures into slots 46 to 67 (the 16 disc
// pictures and the working disc), or hides it; in both cases its contents are drawn.
void e645_mostra_altri_comandi();

}  // namespace vardomix
