#pragma once
// The second window: a window of its own that repeats the view ahead, the scene canvas
// stretched to its drawing area at every frame while the menu item "Visualizza seconda
// finestra" is checked. The user may resize it and close it with its own close box.
#include "platform/controlli.h"

namespace vardomix {

struct Form5_t : Form {
  Form5_t();
  Form5_t(const Form5_t&) = delete;
  Form5_t& operator=(const Form5_t&) = delete;
};

inline Form5_t Form5;

// The user closes the second window: the menu item is unchecked and the window hidden.
void Form5_QueryUnload(int16_t& Cancel, int16_t UnloadMode);

// Each frame of a run: while the item is checked, the whole scene canvas Picture2 is copied
// into the second window, stretched to its drawing area, and shown.
void disegna_seconda_finestra();

}  // namespace vardomix
