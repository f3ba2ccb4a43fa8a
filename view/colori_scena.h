#pragma once
// The scenery colour table: every kind of thing drawn in the view takes its colour from one
// table of named entries, filled from "bmp\colori.txt" at start-up and at every settle of a
// scenario, and changed along the line by the route colour files of object 92. The drawing
// code reads only the lit colours (colore_K, colore_K_galleria), which luminosita_colori
// recomputes after every load.
//
// Colour file format (the base table and the route files alike): code page 1252 text read
// field by field (commas and line ends separate; blanks before a field are skipped; a field
// in double quotes may hold commas), in records of six fields with nothing before the first:
//   key, red, green, blue, luce_minima, riflesso_fari
// e.g.  "massicciata",125,115,100,1,0
// The key is compared exactly (lower case, single blanks); an unknown key is read and
// ignored; a repeated key keeps its last record; each number is read as a 32-bit integer and
// its low 8 bits are stored (256 stores 0, -1 stores 255). The file must end on a record
// boundary.
#include <array>
#include <cstdint>
#include <string>

#include "view/colori_scena_nomi.h"

namespace vardomix {

// How an element's outdoor entry is lit.
enum class regola_esterna : uint8_t {
  esterno,           // outdoor rule with the entry's own numbers
  senza_luce,        // the base colour at any light (lamps, lit plates, window texts)
  senza_fari,        // outdoor rule, no headlight response (track bed, bridge deck, overpass)
  galleria_propria,  // tunnel rule with the entry's own numbers
  galleria_fissa,    // tunnel rule, no headlight response: luce_minima / 10 at any hour
};

// How an element's tunnel entry is lit (always by the tunnel rule).
enum class regola_galleria : uint8_t {
  nessuna,                         // stays 0 (black)
  propria,                         // colour and numbers of the tunnel entry
  colore_galleria_numeri_esterni,  // colour of the tunnel entry, numbers of the outdoor entry
  mista,                           // tunnel colour, outdoor luce_minima, tunnel riflesso_fari
  da_esterno,                      // colour and numbers of the outdoor entry
};

struct regole_colore_scena {
  regola_esterna esterna;
  regola_galleria galleria;
};

// A key of the colour file and the entry of voci_colori_scena it fills.
struct chiave_colore_scena {
  const char* chiave;
  int32_t voce;
};

extern const std::array<chiave_colore_scena, numero_chiavi_colore_scena> chiavi_colori_scena;
extern const std::array<regole_colore_scena, numero_elementi_colore_scena> regole_colori_scena;

// The fog colour: an entry outside the key list, its red, green and blue set by the fog
// objects; colore_nebbia is its lit colour.
inline tipo_colore_scena colore_nebbia_rgb{};
inline int32_t& colore_nebbia = colore_nebbia_rgb.colore;

// The entry a key fills (exact comparison), or null for a key not in the list.
tipo_colore_scena* voce_colore_scena(const std::string& chiave);

// Result of carica_file_colori.
inline constexpr int32_t colori_letti = 0;       // the file ended on a record boundary
inline constexpr int32_t colori_troncati = 1;    // the file ended inside a record
inline constexpr int32_t colori_non_aperti = 2;  // the file could not be opened

// Reads a colour file (program path, below the program folder or absolute) into the table.
// Records are stored as they are read, so a cut file keeps the records before the cut one.
// Does not recompute the lit colours.
int32_t carica_file_colori(const std::string& percorso);

// Loads "\bmp\colori.txt" below the program folder. A file cut inside a record ends the
// program (segnala_errore_fatale) with "  1526", a line break and text-table entry 90; a
// missing file ends it with "  53", a line break and the file's name. Does not recompute the
// lit colours. Returns the load's result (for a test hook that lets the call return).
int32_t carica_colori_scena_base();

// Once per frame (and once per 50 m step of the scenario replay): when the section under the
// train holds object 92 and has not been handled yet, loads the route colour file
// "\scenari\" route "_" train "_colori" N ".txt" (N also tried after one and two blanks) and
// recomputes the lit colours; a missing file gives an information box and the run goes on.
void mt_file_colori();
// Re-arms mt_file_colori (its section flag) at a settle of the scenario.
void azzera_file_colori();

}  // namespace vardomix
