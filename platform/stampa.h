#pragma once
// Printing: the system's printers, the set-up dialog, and printing a document, a text or
// rich-text file, or a picture. Without any printer the output becomes a PDF file named
// "stampa_<yyyymmdd>_<n>.pdf" in the folder given (the program folder), n counting from 1
// to the first free name.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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

// --- the printer object -------------------------------------------------------------------
// The toolkit's printer as the program drives it: one print job runs from the first output
// after the previous end of job to EndDoc, which releases it to the printer (or closes its
// PDF file). Positions and sizes are in the units of ScaleMode, counted from the top-left of
// the printable area moved by ScaleLeft/ScaleTop. A job that drew nothing (only empty lines)
// produces no sheet and no file.
constexpr int vbTwips = 1, vbPixels = 3, vbMillimeters = 6;

// One operation, as a recording printer keeps it (positions and sizes in mm from the
// printable area's top-left corner).
struct operazione_stampa {
  enum tipo_t { testo, immagine, testo_ricco, nuova_pagina, fine } tipo = testo;
  double x = 0, y = 0, larghezza = 0, altezza = 0;
  std::string contenuto;   // the line printed (code page 1252), or the rich text's plain text
  std::string font;        // testo: name, points, " bold" when bold
};

class OggettoStampante {
public:
  OggettoStampante();
  ~OggettoStampante();
  OggettoStampante(const OggettoStampante&) = delete;
  OggettoStampante& operator=(const OggettoStampante&) = delete;

  COLORREF ForeColor = RGB(0, 0, 0);
  std::string FontName = "Arial";
  double FontSize = 10;  // points
  bool FontBold = false;
  int ScaleMode() const { return modo_scala_; }
  // Changing the unit keeps ScaleLeft and ScaleTop at 0, as a new coordinate system.
  void ScaleMode(int modo);
  // The printable area in the units of ScaleMode.
  double ScaleWidth() const;
  double ScaleHeight() const;
  double ScaleLeft = 0;
  double ScaleTop = 0;
  double CurrentX = 0;
  double CurrentY = 0;

  // Prints the text at the current position; every line break in it (CR LF, CR or LF) and
  // its end start a new line at x = 0. A line wider than the paper goes on below, broken at
  // a blank where it can be; a line that would fall below the printable area goes on a new
  // page. Tabs stand for blanks to the next column of eight.
  void Print(const std::string& testo);
  // Draws the picture into the rectangle (ScaleMode units).
  void PaintPicture(const Superficie& immagine, double x, double y, double larghezza, double altezza);
  // Prints a rich-text document from the top of a page, on as many pages as it takes.
  void stampa_testo_ricco(const QTextDocument& documento);
  void NewPage();
  // Ends the job; false when it failed (a printer or file error somewhere in it).
  bool EndDoc();

  // Tests: while a list is given nothing is printed and every operation is recorded in it
  // (the printable area is then the whole A4 sheet, 210 × 297 mm, as in PDF output); nullptr prints again.
  void registra_in(std::vector<operazione_stampa>* registro);

private:
  struct Lavoro;
  Lavoro& lavoro();
  bool pronto_a_disegnare();
  double mm_per_unita() const;
  double larghezza_area_mm() const;
  double altezza_area_mm() const;
  int modo_scala_ = vbTwips;
  std::unique_ptr<Lavoro> lavoro_;
  std::vector<operazione_stampa>* registro_ = nullptr;
};

// How Print breaks a line wider than the paper. larghezze[i] is the width of character i of
// the line (UTF-16); the first chunk has `prima` of room, every further one `seguenti`. A
// chunk is the longest start of what is left that fits (one character at least), ended at
// its last blank after its first character, or at the blank just after it, when there is
// one; the blanks (and other white space) at the start and end of what is left after a
// chunk are dropped. No room (0 or less) leaves the line whole. The [start, end) of each
// chunk, found in one pass over the line; an empty line is one empty chunk.
std::vector<std::pair<size_t, size_t>> pezzi_riga_stampata(std::u16string_view riga, const std::vector<double>& larghezze,
                                                         double prima, double seguenti);

// The program's printer.
extern OggettoStampante Printer;
// The number of installed printers (Printers.Count).
int numero_stampanti();
// Whether printing can produce output: a printer, or the PDF file when there is none.
bool stampa_disponibile();

}  // namespace vardomix
