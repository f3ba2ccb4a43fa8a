#pragma once
// The ALe 642's keyboard and mouse handlers, called by the input dispatcher.
#include <cstdint>

namespace vardomix {

void ale642_tasto_premuto(int16_t& KeyCode, int16_t& Shift);
void ale642_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift);
void ale642_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y);
void ale642_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y);

}  // namespace vardomix
