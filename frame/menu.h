#pragma once
// The main window's menus: the two menu states (menu_attiva while a run can be driven,
// menu_disattiva while a frame or dialog is in front or a request is being served), the small
// handlers that only pause, resume, toggle or show something, and the preferences kept in
// the text table (entries 501, 503, 507, 627, 651, 657).
#include <cstdint>

namespace vardomix {

void menu_attiva();
void menu_disattiva();
// Hides the instructions shown over the scene (text, its two buttons, the print entry).
void nascondi_istruzioni();

// Applies the preferences of the text table (start-up, after the table is read).
void carica_preferenze();
// Writes the preferences into the text table and the table into help\testi.dat, replacing the
// file whole: when it cannot be written an information box says so and the old file stays
// as it was.
void salva_preferenze_Click();

// Opening a menu head pauses the run.
void file__Click();
void opzioni__Click();
void treno__Click();
void documenti__Click();
void informazioni__Click();
void pausa__Click();
void continua__Click();

void stampa__Click();
void imposta_stampante_Click();
void informazioni_programma__Click();
void visualizza_scroll_finestra_Click();
void visualizza_info_fermata_partenza_Click();
void visualizza_messaggi_attivato_Click();
void visualizza_messaggi_disattivato_Click();
void riproduci_rumori_leve_banco__Click();
void disegna_segnale__Click();

}  // namespace vardomix
