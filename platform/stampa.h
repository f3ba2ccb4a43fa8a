#pragma once
// Printing: the system's printers, the set-up dialog, and printing a document, a text or
// rich-text file, or a picture. Without any printer the output becomes a PDF file named
// "stampa_<yyyymmdd>_<n>.pdf" in the folder given (the program folder), n counting from 1
// to the first free name.
#include <functional>
#include <string>
#include <vector>

#include "platform/superficie.h"

class QTextDocument;

namespace vardomix {

// Names of the installed printers (code page 1252); empty when there are none.
std::vector<std::string> elenco_stampanti();
bool stampante_installata();
// Name of the printer that printing uses (the one chosen in the set-up dialog, else the
// system's default); empty when output goes to a PDF file.
std::string stampante_corrente();

// Shows the printer set-up dialog for the current printer and keeps what the user chose.
// True when the user confirmed; false when cancelled or when there is no printer (then
// nothing is shown).
bool mostra_impostazione_stampante();
// Tests: the dialog is replaced by this function, whose answer is the dialog's answer (an
// empty function restores the dialog).
void imposta_risposta_impostazione_stampante(std::function<bool()> risposta);

// Folder (native path) where PDF output goes when no printer exists.
void imposta_cartella_pdf(const std::string& cartella_nativa);
// Path of the PDF file written by the last print, empty when it went to a printer or failed.
std::string ultimo_file_pdf();

// Prints the whole document, laid out on the page. False when printing could not start.
bool stampa_documento(const QTextDocument& documento);
// Prints a file: ".rtf" (any case) as rich text, anything else as plain text in code page
// 1252 with a fixed-pitch font. False for a missing, unreadable or oversized file, or RTF
// that cannot be read.
bool stampa_file_testo(const std::string& percorso_nativo);
// Prints the picture as large as the printable area allows, keeping its proportions,
// centred at the top of the page. False for an empty surface.
bool stampa_superficie(const Superficie& superficie);

}  // namespace vardomix
