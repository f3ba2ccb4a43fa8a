#pragma once
// The station layout codes and the drawers of each family: the track bed and the
// poles-and-objects pass that every running vehicle's drawing block calls for the current
// station (the open line's own pair when no station is current).
#include <cstdint>

namespace vardomix {

struct famiglia_stazione {
  void (*letto)();           // track bed
  void (*paloni_oggetti)();  // poles and objects, drawn after the bed, the fog and the far mountains
};

// The family of a layout code; {null, null} for a code of no family.
famiglia_stazione famiglia_stazione_per_codice(int32_t codice);
// The pair for stazione_corrente: the open line for 0, {null, null} for an index outside the
// station table or a record whose code has no family.
famiglia_stazione famiglia_stazione_corrente();

}  // namespace vardomix
