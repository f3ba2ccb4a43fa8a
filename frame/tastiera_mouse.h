#pragma once
// Keyboard and mouse of the main window. The window previews every key: a key press goes
// first to the document page scrolling and the hidden-function access, then to the running
// vehicle (unless paused), then to the window's own commands (the bindings of tags 1 to 10)
// and Esc. Key releases reach the vehicle unless paused or in desk mode; mouse presses and
// releases on the window reach it unless paused, those on the further-controls panel always.
#include <cstdint>

namespace vardomix {

void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
void Form_KeyUp(int16_t& KeyCode, int16_t Shift);
void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
// Mouse button released over the main window (buttons 1/2/4, shift bits, pixels); releases
// what a press holds.
void Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
void Picture_comandi_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
void Picture_comandi_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
void Picture_comandi_MouseUp(int16_t Button, int16_t Shift, float X, float Y);

// One hidden function (Shift alone with S, A, D, F or G); any other key does nothing.
void funzioni_segrete(int16_t KeyCode, int16_t Shift);
// The three access keys of the hidden functions, typed in this order with Shift alone within
// 10 s: V, R, X.
inline constexpr int16_t tasti_accesso_segreto[3] = {'V', 'R', 'X'};

// Closes the open viewer windows; true when at least one was closed.
bool chiudi_finestre();

// The pointer shape of the running vehicle's desk (on the ALe 642 vbUpArrow over its controls;
// vbArrow elsewhere and on the other vehicles) for a point of the main window, and for a point
// of the further-controls panel.
int forma_puntatore_finestra(int32_t x, int32_t y);
int forma_puntatore_pannello(int32_t x, int32_t y);

}  // namespace vardomix
