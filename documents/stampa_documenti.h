#pragma once
// Printing of the scenario's documents and of the text windows: the print box over the
// viewer, the shown document, its list or all three lists, and the help and key-map windows.
namespace vardomix {

// The viewer's print button: opens the print box.
void Command1_Click();
// Print box: the shown document, its whole list, all three lists; close.
void Command6_Click();
void Command7_Click();
void Command16_Click();
void Command8_Click();
// The text windows' print button (also the File menu's print item outside the viewer).
void Command9_Click();
// Prints every document of the list being shown, one a page, as one job.
void stampa_gruppo();

// The picture in the viewer onto the printer: fitted to an upright A4 page with 10 mm margins.
void stampa_immagine_documento();
// The text of the text window onto the printer, its left margin 1/divisore of the width,
// after `righe_vuote` empty lines.
void stampa_testo_documento(int divisore, int righe_vuote);

}  // namespace vardomix
