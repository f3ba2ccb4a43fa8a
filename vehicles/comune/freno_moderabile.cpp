#include "vehicles/comune/freno_moderabile.h"

#include "frame/aiuti_numerici.h"

namespace vardomix {

double avvicina_livello_moderabile(double livello, double obiettivo, double velocita) {
  const bool sale = obiettivo > livello;
  double l = avvicina_valore_proporzionale(livello, obiettivo, velocita);
  if (l > 1) l = 1;
  if (!sale && l < 0.001) l = 0;
  return l;
}

}  // namespace vardomix
