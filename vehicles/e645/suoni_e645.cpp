/*
 * Runs the E.646's sound routines with the E.645's set code, synthesis state and ratio.
 */
#include "vehicles/e645/suoni_e645.h"

#include "vehicles/e645/stato_e645.h"
#include "vehicles/e646/suoni_e646.h"

namespace vardomix {

void e645_carica_suoni() { e646_carica_suoni_di("645"); }

void e645_flusso_motori() { e646_flusso_motori_con(e645.motori, rapporto_motori_e645); }

}  // namespace vardomix
