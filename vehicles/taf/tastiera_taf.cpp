#include "vehicles/taf/tastiera_taf.h"

namespace vardomix {

// Minimal body until the TAF module is built.
void taf_tasto_premuto(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }

// Minimal body until the TAF module is built.
void taf_tasto_rilasciato(int16_t& KeyCode, int16_t& Shift) { (void)KeyCode, (void)Shift; }

// Minimal body until the TAF module is built.
void taf_mouse_premuto(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
}

// Minimal body until the TAF module is built.
void taf_mouse_rilasciato(int16_t Button, int16_t Shift, float X, float Y) {
  (void)Button, (void)Shift, (void)X, (void)Y;
}

}  // namespace vardomix
