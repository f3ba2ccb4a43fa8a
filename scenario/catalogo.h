#pragma once
// The rolling-stock catalogue help\treno.inf: traction units, hauled coaches and wagons, the
// ready-made consists of the two multiple units, and a check line that guards the text.
//
// The file is text in code page 1252 with CR LF line ends, split into sections by markers
// found anywhere in a line, without regard to case:
//   preamble … a line containing "trazione"
//   traction units, one line each … a line containing "[rotabili]"
//   hauled rolling stock, one line each … a line containing "[642]"
//   ALe 642 consists, whole lines … a line containing "TAF", "506" or "426" (it heads the next list)
//   TAF consists, whole lines … the line "[controllo]" + 4 raw bytes of the check value.
// The check value is a little-endian signed 32-bit integer right behind "[controllo]"; it covers
// every byte of every line before the marker line (headings and blank lines included).
//
// This header holds the parts shared by the program and the tool that writes the catalogue.
#include <cstdint>
#include <string>
#include <vector>

namespace vardomix {

// One catalogue line: nine fields, all kept as text (numbers are read where they are used).
struct tipo_voce_catalogo {
  std::string tipo;         // type name; for a traction unit the vehicle code ("444R", "646", …)
  std::string m;            // mass of one vehicle, t
  std::string mf;           // braked mass, t
  std::string l;            // length, m
  std::string vmax;         // maximum speed, km/h (shown only)
  std::string r;            // short code (shown only)
  std::string f;            // brake response index
  std::string ft;           // brake type: a "d" anywhere = discs, else blocks
  std::string viaggiatori;  // "vettur" anywhere = passenger coach
};

struct tipo_catalogo {
  std::vector<tipo_voce_catalogo> mezzi_trazione;
  std::vector<tipo_voce_catalogo> rotabili;
  std::vector<std::string> composizioni_642;
  std::vector<std::string> composizioni_taf;
};

enum class esito_catalogo {
  valido,
  file_mancante,         // the file cannot be read
  controllo_errato,      // the stored check value differs from the text's
  marcatore_mancante,    // a section marker (or the check line) is missing
  troppi_campi,          // a line with ten or more fields
};

inline constexpr const char* marcatore_controllo = "[controllo]";
inline constexpr size_t lunghezza_marcatore_controllo = 11;

// The check function: a 32-bit value that changes with every byte of every line and with the
// line boundaries (FNV-1a over the bytes, a line feed mixed in after each line).
int32_t valore_controllo_catalogo(const std::vector<std::string>& righe);

// Splits raw bytes into lines ending in CR LF, CR or LF, noting where each line starts.
struct riga_con_posizione {
  std::string testo;
  size_t inizio = 0;
};
std::vector<riga_con_posizione> dividi_righe(const std::vector<uint8_t>& byte);

// The check pass: running value over the lines before the first line containing the marker
// (any case) against the 4 bytes stored 11 bytes after the start of that line.
esito_catalogo verifica_controllo_catalogo(const std::vector<uint8_t>& byte);

// Splits one catalogue line into its nine fields: TABs removed, fields between commas, blanks
// trimmed; a line without commas is all `tipo`. False when the line has ten or more fields.
bool configurazione_treno_dividi_parametri(const std::string& riga, std::string& tipo, std::string& m,
                                           std::string& mf, std::string& l, std::string& vmax,
                                           std::string& r, std::string& f, std::string& ft,
                                           std::string& viaggiatori);
bool dividi_voce_catalogo(const std::string& riga, tipo_voce_catalogo& voce);

// The whole catalogue: check pass, then parse pass. `dettaglio` receives a short description
// of what is wrong (the line at fault) when the result is not `valido`.
esito_catalogo analizza_catalogo(const std::vector<uint8_t>& byte, tipo_catalogo& catalogo,
                                 std::string* dettaglio = nullptr);

// Builds the file's bytes from its lines (code page 1252, without line ends): each line with
// CR LF, then the check line. Used by the tool that writes the catalogue and by tests.
std::vector<uint8_t> componi_catalogo(const std::vector<std::string>& righe);

// Marker tests of the catalogue sections (contained anywhere, any case).
bool contiene_senza_maiuscole(const std::string& testo, const std::string& cerca);

}  // namespace vardomix
