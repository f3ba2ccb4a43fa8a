/*
 * Turns recorded handle positions into starting values by clamping them, after replacing
 * non-finite doubles.
 */
#include "vehicles/comune/leve_iniziali.h"

#include <cmath>

#include "platform/numeri.h"

namespace vardomix {

double leva_iniziale(double valore, double basso, double alto, double riposo) {
  return std::isfinite(valore) ? limita(valore, basso, alto) : riposo;
}

int32_t invertitore_iniziale(int32_t valore) {
  return valore < -1 ? -1 : valore > 1 ? 1 : valore;
}

double rubinetto_freno_iniziale(double impostazione) {
  double p = std::isfinite(impostazione) ? impostazione : 5.0;
  // Only an exact 5.0 is lifted: 4.99 stays, while the fallback becomes 5.1.
  if (p == 5.0) p += 0.1;
  return limita(p, 2.73, 5.4);
}

}  // namespace vardomix
