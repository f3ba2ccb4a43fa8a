#pragma once
// The E.444R's keyboard: bound keys become control states that the models read in the next
// frame; and the further-controls panel: showing and hiding it, and a click on it.
#include <cstdint>

namespace vardomix {

// "KeyDown": every binding is tested in a fixed order and every one that matches acts.
void e444r_tasto_premuto(int16_t& KeyCode, int16_t& Shift);
// "KeyUp": the held commands of the key end whatever modifier is held (Shift is not used).
void e444r_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift);

// The desk's mouse handlers (buttons 1/2/4, shift bits, pixels of the receiving surface).
void e444r_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y);
void e444r_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y);

// Shows the panel when hidden, hides it when shown (full on-screen desk only).
void e444r_mostra_altri_comandi();
// A click at (x, y), pixels of the panel picture.
void e444r_clic_altri_comandi(double x, double y);

}  // namespace vardomix
