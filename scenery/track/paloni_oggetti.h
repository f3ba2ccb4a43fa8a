#pragma once
// Catenary poles and lineside objects of the open line.

namespace vardomix {

// Draws the poles and objects from the farthest 50 m section to the nearest, calling the
// picture-object dispatcher for each.
void disegna_paloni_oggetti();

}  // namespace vardomix
