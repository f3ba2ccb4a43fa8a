#pragma once
// Sounds of the E.645 of its own: the motor stream with its gear ratio.
namespace vardomix {

// Tops up the E.645's motor buffer.
void e645_flusso_motori();

}  // namespace vardomix
