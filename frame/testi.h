#pragma once
// The text table: every caption and message the user sees, a few tuning numbers and the
// saved preferences, kept in help\testi.dat as 1,202 entries of a 16-bit length followed by
// that many code page 1252 bytes, in flat order, without header or padding.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/tipi_frame.h"

namespace vardomix {

// The program's title: entry 0 after loading and when saving, the title of every message box.
inline constexpr const char* titolo_programma = "Vardomix";

// Fills the table from the bytes of a text table file: all entries emptied first, then read in
// order; the entries after the end of the data (and an entry cut short by it) stay empty, and
// bytes after entry 1201 are never looked at. Entry 0 is left as read.
void leggi_tabella_testi(const std::vector<uint8_t>& dati, tabella_testi& tabella);
// The file form of the table (entry 0 written as it stands).
std::vector<uint8_t> dati_tabella_testi(const tabella_testi& tabella);

// Reads a text table file (native path) into the table and returns the file's length:
// 0 when the file is missing or empty (the caller treats that as fatal). Entry 0 becomes the
// program's title.
int64_t leggi_file_testi(const std::string& percorso_nativo_file, tabella_testi& tabella);
// Writes the table whole (entry 0 as the program's title), replacing the file atomically.
bool scrivi_file_testi(const std::string& percorso_nativo_file, const tabella_testi& tabella);

// The program's own table, percorso_programma + "\help\testi.dat".
std::string percorso_file_testi();
int64_t carica_testi();   // file length, 0 = missing or empty
bool salva_testi();       // false when the file could not be written

// The number an entry holds by the leading-number rule (0 when there is none), and the same
// rounded to the nearest integer, halves to even.
double numero_testo(int indice);
int32_t intero_testo(int indice);

// Captions of the main window's controls that testi_messaggi sets: control name, element index
// (−1 when the control is not an array element), entry, and a text appended to the entry.
struct didascalia_testo {
  std::string_view controllo;
  int16_t indice;
  int16_t voce;
  std::string_view aggiunta;
};
const std::vector<didascalia_testo>& didascalie_testi_messaggi();

// Sets every caption of the list above through the window's caption hook (frame/ganci_finestra.h),
// then enables the printer set-up item only when a printer is installed.
void testi_messaggi();

}  // namespace vardomix
