#pragma once
// Documents of the scenario (train, line and traction-unit documents) and the run-recording
// chart offered before leaving a scenario.
#include <cstdint>
#include <string>

namespace vardomix {

// Rebuilds the train-document and line-document lists (and their menus) from the scenario's
// files; an overflow of a list ends the program.
void memorizza_documenti();
// Rebuilds the traction-unit document list.
void memorizza_documenti_mezzi_di_trazione();
// When a run recording is under way: asks whether to show it (modo 0) or shows it at once.
void visualizza_zona_prima_di_uscire(int32_t& modo);

// Draws the information rows over the scene (each row only when its switch is 1).
void scrivi_informazioni();
// Draws the stop and departure information panel on the scene canvas.
void scrivi_informazioni_fermata_partenza();

// The viewers of the documents and the help texts (the main window's menus and keys call them).
// Hides the document viewer; the view-offset buttons follow the check of visualizza_scroll_finestra.
void documenti_nascondi();
// Document bar: leave (in run-recording mode also stores the chart), previous, next; the text
// viewer's print button.
void Command19_Click();
void Command2_Click();
void Command3_Click();
void Command9_Click();
// Shows (or hides, when its item is checked) train document, line document or traction-unit
// document Index.
void d__Click(int16_t Index);
void dl__Click(int16_t Index);
void dmdt__Click(int16_t Index);
// Fills the train-document submenu from the list and enables or disables it.
void menu_attiva_documenti_treno();
// Shows the document whose path without extension is given (a program path) in the document
// viewer; the caller has set tipo_documento_visualizzato and the index of that list.
void documenti_visualizza(const std::string& percorso);
// The caption shown for a document file name in a document menu.
std::string documento_nome(const std::string& nome);
// When a run recording exists: asks whether to show its chart, and shows it on Yes.
void visualizza_zona_prima_di_uscire_dal_programma();
// Help menu items and the run-recording chart and archive.
void istruzioni_programma__Click();
void istruzioni_brevi_programma__Click();
void comandi_tastiera__Click();
void note_percorso_Click();
void zona_estrai_Click();
void zona_archivio_Click();
// Shows a chart picture in the document area (the chooser's file name in archive mode).
void zona_visualizza(const std::string& nome);

}  // namespace vardomix
