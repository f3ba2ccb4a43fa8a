#pragma once
// The E.444R's desk bitmaps and sprite slots. The desk picture "\444r\bmp\444r_cabina.bmp"
// (or "444r_banco_cabina.bmp" for the physical desk's layout) becomes the main window's
// picture; the sprite cache Picture13 receives, in fixed slots, the on-sprites of the lamps,
// switches and buttons, the lever tracks and knobs with the knobs' masks, the notch-display
// glyphs and digits, and the background patches cut from the freshly loaded desk at the
// layout positions (the dials, the brake handles, the display strip, the clocks, and the off
// look of every two-state element with its sprite's size). Slot 9 holds the part of the desk
// over the view (as wide as the scene canvas, altezza_scena high), slot 8 its mask.
//
// Slot numbers (patch slots in brackets): dials 0 speedometer, 1 double gauge, 2 automatic
// brake, 3 and 53 line ammeters, 4 straight-air brake, 5 battery voltmeter, 6 main reservoirs,
// 7 line voltmeter, 12 battery ammeter, 33 and 34 brake cylinders, 158 and 159 converter
// voltmeters, 50 display strip, 148 digital clock, 157 analogue clock; two-state sprites
// 11 (10), 13 (14), 15 (16), 17 (18), 19 (20), 21 (22), 37 (38), 39 (40), 41 (42), 43 (44),
// 45 (46), 149 (150), 151 (152), 60…68 (70…78), 83 (82), 104 (105), 107 (108), 109 (110),
// 111 (112), 113 (114), 115 (116), 117 (118), 119 (120), 121 (122), 123 (124), 125 (126),
// 153 (154), 155 (156), 106 the key in mode 2; levers: track, mask, knob 23/24/25, 26/27/28,
// 29/30/31, 79/80/81, 133/134/135; glyphs 51, 52, 85, 86, 87, 101, 102, 103, 127, digits 90…99.
//
// A missing bitmap ends the program ("  53" with the path), an unreadable one "  481"; so do
// bitmaps whose size does not suit their slot: a desk picture smaller than the view opening,
// a lever knob not shorter than its track or wider than it, a display glyph taller than the
// display strip, a sprite larger than the desk. The loader stops at the first such file.
#include <cstdint>

namespace vardomix {

// Loads the desk for the current layout_banco_completo into the main window and the sprite
// cache, places the scene canvas at the desk's window opening, sets the five lever travels and
// hides the further-controls panel. Draws nothing; a full redraw must follow.
void e444r_carica_bitmap();

// The patch slots of the dials and read-outs, for the painters and the full redraw.
inline constexpr int slot_patch_tachimetro = 0;
inline constexpr int slot_maschera_finestra = 8;
inline constexpr int slot_finestra = 9;

}  // namespace vardomix
