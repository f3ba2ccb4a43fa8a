#pragma once
// Key bindings. Every command the driver gives from the keyboard is bound to keys by a text
// file of the running vehicle; each command has one record tipo_tasto (frame/stato_frame.h)
// with at most two bindings. The main window tests the records of its own commands (tags 1
// to 10), the vehicles' key handlers those of the driving commands (tags 11 to 81).
//
// Key file: a sequence of fields, each ending at a comma or at the end of a line (blanks
// before a field skipped; a field in double quotes may hold commas). A field that contains
// the tag "(n)" of a command anywhere in its text — a description such as "(17) tromba" is
// enough — is followed by two numeric fields: the shift state, then the key code. Every other
// field is ignored. A field holding several tags is followed by one pair per tag, in the
// order of the command table. The same tag may come any number of times: the first binding
// stays, each later one replaces the second.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/tipi_frame.h"

namespace vardomix {

// A query made with this shift state matches a binding whatever its stored shift state
// (the vehicles' key-release handlers query so). The value is never stored.
inline constexpr int16_t shift_qualsiasi = 12345;

// True when the key event matches one of the record's two bindings.
bool verifica_tasto(const tipo_tasto& tasto, int16_t codice, int16_t shift);
// Adds one binding: into the first alternative when it is free, else into the second.
void aggiungi_tasto(tipo_tasto& tasto, int16_t shift, int16_t codice);
// No binding.
void azzera_tasto(tipo_tasto& tasto);
// Every record of the command table without binding.
void azzera_tasti();

// One command of the table: its tag in the key file and its record.
struct comando_tasto {
  int16_t tag;
  tipo_tasto* record;
  const char* nome;  // the record's name
};
// The 74 commands in table order: tags 1 to 54, 60 to 67, 70 to 81.
const std::vector<comando_tasto>& comandi_tasti();
// The record of a tag, null for a number that is not a command.
tipo_tasto* tasto_del_tag(int tag);

// The key file of a vehicle code below the program folder ("\444r\tasti_444r.txt" …),
// "" for a code that is not one of the five.
std::string file_tasti_mezzo(const std::string& codice_mezzo);

// Clears every record, then binds from the text of a key file (the reading rules above).
// A tag whose numbers are missing at the end of the text, or do not hold a number, binds 0;
// numbers outside 16 bits are held at the nearest 16-bit value.
void leggi_tasti(const std::string& testo);

// Fills the records from the running vehicle's key file, chosen by the text of the selected
// item of the traction-unit list of the train configuration (the previous call's file when
// that text is none of the five codes). A missing file ends the program through
// segnala_errore_fatale with "  12F", a line break and text 90.
void carica_tasti();

}  // namespace vardomix
