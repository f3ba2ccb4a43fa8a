#pragma once
// Tunnels seen from inside.

namespace vardomix {

// The tunnel interior and its far mouth, drawn from the section behind metro_disegno.
void galleria_prospettiva();

}  // namespace vardomix
