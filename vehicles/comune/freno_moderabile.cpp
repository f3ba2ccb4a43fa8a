/*
 * Moves a brake level or a cylinder pressure one frame toward its target, clearing the small
 * remainder only when the value is not rising.
 */
#include "vehicles/comune/freno_moderabile.h"

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "vehicles/comune/flussi_aria.h"

namespace vardomix {

double avvicina_livello_moderabile(double livello, double obiettivo, double velocita) {
  const bool sale = obiettivo > livello;
  double l = avvicina_valore_proporzionale(livello, obiettivo, velocita);
  if (l > 1) l = 1;
  if (!sale && l < 0.001) l = 0;
  return l;
}

double avvicina_pressione_cilindri(double pressione, double obiettivo, double rapidita,
                                   double soglia_rilascio) {
  const bool sale = obiettivo > pressione;
  // Never past the target, however long the frame.
  double p = pressione + (obiettivo - pressione) * quota_del_passo(rapidita);
  // A target equal to the pressure counts as not rising: 0.0005 aimed at 0.0005 becomes 0 at the
  // default threshold.
  if (!sale && p < soglia_rilascio) p = 0;
  return p;
}

}  // namespace vardomix
