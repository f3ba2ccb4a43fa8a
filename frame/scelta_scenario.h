#pragma once
// The scenario chooser (the file list of the scenario folder in the frame Frame1), the marking
// of the current scenario as the first one, and the second window that repeats the view. The
// chooser loads nothing itself: it names the scenario and asks the outer loop to leave the
// run and load it. In mode 1 (modo_scelta_file) the same frame chooses an archived run
// recording.
#include <cstdint>

#include "platform/controlli.h"

namespace vardomix {

// The chooser's label with the selected file name (inside Frame1, under the list).
inline Label Label7{"Label7"};

void scegli_percorso_treno_Click();
void percorso_corrente_iniziale_Click();
void seconda_finestra_Click();
// The chooser's OK and close buttons, and its file list.
void Command4_Click();
void Command5_Click();
void File1_Click();
void File1_DblClick();

}  // namespace vardomix
