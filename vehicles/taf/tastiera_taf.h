#pragma once
// The TAF's keyboard and mouse handlers, called by the input dispatcher.
#include <cstdint>

namespace vardomix {

void taf_tasto_premuto(int16_t& KeyCode, int16_t& Shift);
void taf_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift);
void taf_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y);
void taf_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y);

}  // namespace vardomix
