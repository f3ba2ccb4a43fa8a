/*
 * Gives the E.646's run four E.645 routines and the address of the E.645's own traction record;
 * the table is static, so its reference stays valid.
 */
#include "vehicles/e645/corsa_e645.h"

#include "vehicles/e645/banco_e645.h"
#include "vehicles/e645/stato_e645.h"
#include "vehicles/e645/suoni_e645.h"
#include "vehicles/e645/trazione_e645.h"

namespace vardomix {

const variante_corsa_e646& variante_e645() {
  static const variante_corsa_e646 v{&e645_carica_bitmap, &e645_carica_suoni, &e645_flusso_motori, &e645_trazione,
                                     &e645.trazione};
  return v;
}

void e645_corsa() { e646_esegui_corsa(variante_e645()); }

}  // namespace vardomix
