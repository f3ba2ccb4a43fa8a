#pragma once
// The physical driver's desk on the serial port.

namespace vardomix {

// Opens the serial port of the desk and starts the lamp frames; a failure is reported and the
// run goes on without the desk.
void banco_apri_porta_seriale();
// Enables the calibration menus of the desk.
void banco_attiva_menu();

// Closes the desk's serial port when it is open (shutdown).
void banco_chiudi_porta_seriale();
// In desk mode, inside the pause loop: refreshes the lever calibration display.
void banco_taratura_comandi_progressivi();
// Desk menu: the serial port, the calibration dialogs, the switch noises.
void com1__Click();
void com2__Click();
void com3__Click();
void com4__Click();
void taratura_comandi_progressivi__Click();
void taratura_comando_freno_continuo__Click();
void taratura_leva_combinazioni__Click();
void chiave_ripetizione_segnali__Click();
void riproduci_rumori_interruttori_banco__Click();

}  // namespace vardomix
