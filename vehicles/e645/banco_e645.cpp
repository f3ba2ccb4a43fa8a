/*
 * Runs the E.646's desk loader and further-controls routine with the code "645".
 */
#include "vehicles/e645/banco_e645.h"

#include "vehicles/e646/banco_e646.h"
#include "vehicles/e646/pannello_e646.h"

namespace vardomix {

void e645_carica_bitmap() { e646_carica_bitmap_di("645"); }

void e645_mostra_altri_comandi() { e646_mostra_altri_comandi_di("645"); }

}  // namespace vardomix
