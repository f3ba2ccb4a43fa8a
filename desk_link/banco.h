#pragma once
// The physical driver's desk on the serial port: the port and its settings, the 19-byte frame
// the desk sends with its levers and switches, the 14-byte lamp frame sent every 150 ms, the
// reassembly of incoming frames, the link watchdog and the menus that follow the link state.
#include <string>

#include "desk_link/taratura_banco.h"  // the calibration menus and frames

namespace vardomix {

// Opens (or reopens) the desk's port at 57,600 8N1 with DTR and RTS on, writes the port file
// and starts the lamp frames; a port that does not open is reported and the run goes on
// without the desk.
void banco_apri_porta_seriale();
// Closes the desk's serial port when it is open (shutdown).
void banco_chiudi_porta_seriale();
// Enables the calibration menus (the combination-lever item only where the vehicle has one).
void banco_attiva_menu();

// The serial control's event: appends what arrived and looks for a frame.
void MSComm1_OnComm();
// Finds and handles the first valid frame in the buffer (the search starts at its first
// character every time).
bool banco_seriale_comando_ricevuto(std::string& ricezione);
// Checks the checksum of one 19-character frame and, when it holds, decodes it into the
// levers and switches.
bool banco_test_chksum_e_assegnazione(const std::string& trama);
// The lamp frame of the present lamp states.
std::string banco_trama_spie();
// Sends the lamp frame (every 150 ms while the port is open).
void banco_invia_seriale();
void Timer_banco_trasmissione_dati_Timer();
// The link watchdog, every 250 ms: the link goes down after 4 s without a frame, and up again
// after 10 good frames.
void Timer_banco_controllo_connessione_Timer();

// Desk menu: the serial port.
void com1__Click();
void com2__Click();
void com3__Click();
void com4__Click();

}  // namespace vardomix
