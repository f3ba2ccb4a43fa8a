#pragma once
// The vehicle colour file, one format for every vehicle: the colours of a desk's needles,
// hands, digits and handle knobs. Plain text in code page 1252 read with the list-input rules
// (fields separated by commas or line ends, a text field may stand in double quotes); a
// sequence of records of four fields: key, red, green, blue (0…255; of a larger number only
// the low 8 bits count). Keys are compared exactly (case and blanks count) with the vehicle's
// key table; a record with another key is read and ignored; the last record of a key wins.
//
// Each vehicle module calls carica_colori_mezzo with its own file and table, e.g.
//   static const voce_colore_mezzo tabella[] = {{"tachimetro lancetta", &colore_tachimetro_lancetta}, …};
//   if (carica_colori_mezzo(percorso_programma + "\\646\\colori_646.txt", {tabella, voci_colore_freni}) != 0) …
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace vardomix {

// One instrument colour: the three channels and the RGB value (red + 256 green + 65536 blue).
struct tipo_colore_strumento {
  uint8_t rosso = 0;
  uint8_t verde = 0;
  uint8_t blu = 0;
  int32_t rgb = 0;
};

// One key of a vehicle's colour table and the record it sets.
struct voce_colore_mezzo {
  const char* chiave;  // code page 1252
  tipo_colore_strumento* colore;
};

// What carica_colori_mezzo found.
inline constexpr int32_t colori_mezzo_letti = 0;     // read to its end
inline constexpr int32_t colori_mezzo_troncati = 1;  // the file ended inside a record
inline constexpr int32_t colori_mezzo_mancanti = 2;  // no file (or not readable) at the path

// A vehicle's colour table: its own keys and the runs it shares with other desks.
using tabella_colori_mezzo = std::initializer_list<std::span<const voce_colore_mezzo>>;

// Reads the colour file at the program path (backslashes below the program folder, or a
// native path) and applies its records to the table; records read before a cut stay applied.
// Stops nothing itself: the caller decides what a result other than 0 means.
int32_t carica_colori_mezzo(const std::string& percorso, tabella_colori_mezzo tabella);

// The eight colours of the two brake handles' knobs and levers, the same keys on every desk.
extern const std::span<const voce_colore_mezzo> voci_colore_freni;

// The E.444R's colour file "\444r\colori_444r.txt": 0 read to its end, 1 cut inside a record.
// A missing file ends the program ("  53" with the path); the run procedure ends it on 1.
int32_t e444r_carica_colori();

}  // namespace vardomix
