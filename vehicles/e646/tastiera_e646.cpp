#include "vehicles/e646/tastiera_e646.h"

namespace vardomix {

// Minimal body until the E.646 module is built.
void e646_tasto_premuto(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }

// Minimal body until the E.646 module is built.
void e646_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }

// Minimal body until the E.646 module is built.
void e646_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
}

// Minimal body until the E.646 module is built.
void e646_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
}

}  // namespace vardomix
