#include "desk_link/banco.h"

namespace vardomix {

// Minimal body until the driver's desk link is built.
void banco_apri_porta_seriale() {}

// Minimal body until the driver's desk link is built.
void banco_attiva_menu() {}

// Minimal body until the driver's desk link is built.
void banco_chiudi_porta_seriale() {}

// Minimal body until the driver's desk link is built.
void banco_taratura_comandi_progressivi() {}

// Minimal body until the driver's desk link is built.
void com1__Click() {}

// Minimal body until the driver's desk link is built.
void com2__Click() {}

// Minimal body until the driver's desk link is built.
void com3__Click() {}

// Minimal body until the driver's desk link is built.
void com4__Click() {}

// Minimal body until the driver's desk link is built.
void taratura_comandi_progressivi__Click() {}

// Minimal body until the driver's desk link is built.
void taratura_comando_freno_continuo__Click() {}

// Minimal body until the driver's desk link is built.
void taratura_leva_combinazioni__Click() {}

// Minimal body until the driver's desk link is built.
void chiave_ripetizione_segnali__Click() {}

// Minimal body until the driver's desk link is built.
void riproduci_rumori_interruttori_banco__Click() {}

}  // namespace vardomix
