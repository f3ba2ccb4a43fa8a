#pragma once
// Sounds of the E.645 of its own: its wave set and its motor stream. Everything else it
// plays through the E.646's sound procedures.
namespace vardomix {

// The train speed's factor in the E.645's motor whine: its gear over the E.646's (425/336).
inline constexpr double rapporto_motori_e645 = 1.2648809523809523;

// Releases every buffer, then loads the E.645's set from "\645\suoni\" (names "645_…") with
// the E.646 loader's order, checks, codes and derived values.
void e645_carica_suoni();

// Tops up the E.645's motor buffer: the E.646's whine at the speed × 425/336, with its own
// phase and write position.
void e645_flusso_motori();

}  // namespace vardomix
