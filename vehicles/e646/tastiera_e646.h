#pragma once
// The E.646 (and the E.645)'s keyboard and mouse handlers, called by the input dispatcher.
#include <cstdint>

namespace vardomix {

void e646_tasto_premuto(int16_t& KeyCode, int16_t& Shift);
void e646_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift);
void e646_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y);
void e646_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y);

}  // namespace vardomix
