#pragma once
// The E.444R's cab layout, read on the shared reader of every vehicle with its own key table.
#include <string>

#include "vehicles/comune/file_cabina.h"

namespace vardomix {

// The E.444R's reader: a missing file ends the program ("  20B" with text 90).
void e444r_carica_cabina(const std::string& percorso);

}  // namespace vardomix
