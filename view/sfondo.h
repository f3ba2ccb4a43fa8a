#pragma once
// The background of the view: a panorama picture 3,300 pixels wide for a full turn, chosen by
// the scenario's background entries along the line, turned with the viewing direction and the
// entry's compass orientation, and copied into the top 192 rows of the scene canvas every
// frame, the first step of every scene drawing.
//
// Files below the program folder, for picture number n: 1…100 "\bmp\sfondo" n ".bmp"; from
// 101 "\scenari\" route "_sfondo" (n − 100) ".bmp"; each with a star list of the same name
// and ".txt" (lines "x,y,magnitude"), written the first time the picture is loaded.
#include <cstdint>

namespace vardomix {

// Picks the entry for posizione_treno, loads its picture when needed and copies the visible
// strip (192 rows from picture row 46 − offset) into the canvas.
void disegna_sfondo();
// Loads picture n into Form2.Picture3(0) and (1) with its star list (writing the list when it
// is missing); settles the sky when the entry in force has reload marker 0. Returns n. A
// picture that cannot be read is replaced by a plain sky without stars.
int32_t carica_immagini_sfondo(int32_t n);
// Orientation of entry i in degrees: its three characters of the orientation string minus
// 400; 0 for every entry when the string is 896 characters or shorter.
double decodifica_orientamento_sfondi(int32_t i);

}  // namespace vardomix
