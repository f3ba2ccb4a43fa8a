/*
 * Searches the chainage entries from the last down, so with ascending starts the first match is
 * the nearest one behind the metre.
 */
#include "scenario/progressiva.h"

namespace vardomix {

int32_t progressiva_di(const std::array<tipo_progressiva, numero_progressive>& voci, int32_t metro,
                       bool* decrescente) {
  if (decrescente) *decrescente = false;
  for (int i = numero_progressive - 1; i >= 0; --i) {
    const tipo_progressiva& e = voci[static_cast<size_t>(i)];
    if (i > 0 && e.da_metro == 0) continue;
    // Strict: an entry starting at 500 first applies at 501.
    if (!(metro > e.da_metro)) continue;
    if (e.decrescente != 0) {
      if (decrescente) *decrescente = true;
      return static_cast<int32_t>(static_cast<int64_t>(e.valore) - metro);
    }
    return static_cast<int32_t>(static_cast<int64_t>(metro) + e.valore);
  }
  return metro;
}

}  // namespace vardomix
