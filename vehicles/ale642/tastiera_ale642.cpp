#include "vehicles/ale642/tastiera_ale642.h"

namespace vardomix {

// Minimal body until the ALe 642 module is built.
void ale642_tasto_premuto(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }

// Minimal body until the ALe 642 module is built.
void ale642_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }

// Minimal body until the ALe 642 module is built.
void ale642_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
}

// Minimal body until the ALe 642 module is built.
void ale642_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
}

}  // namespace vardomix
