#pragma once
// The input dispatcher: keyboard and mouse events of the main window and of its
// further-controls panel go to the handlers of the running vehicle.
#include <cstdint>
#include <string>

namespace vardomix {

// evento: "KeyDown", "KeyUp", "MouseDown" or "MouseUp"; codice: the key code, or the mouse
// buttons (1 left, 2 right, 4 middle); shift: the shift bits; x, y: pixels of the surface that
// received a mouse event (0 for keys). The vehicle is chosen by tipo_mezzo ("645" runs the
// E.646's handlers); any other code or event name does nothing.
void inoltra_evento_mezzo(const std::string& evento, int16_t codice, int16_t shift, float x, float y);

}  // namespace vardomix
