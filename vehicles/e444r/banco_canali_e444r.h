#pragma once
// The physical desk's channel map and lever calibration, one format for the E.444R and the TAF.
//
// Channel map: a sequence of list-input fields. A field that contains a tag ("(I5)", "(P23)",
// "(S3)", "(P2MEDIA)", …, letters without case, the parentheses part of the tag) is followed
// by one number per tag it contains, in the order of the tag table; a field without a tag is
// a comment. Switch, lever and lamp tags set their channel number; (PnMEDIA) and (PnDELTA)
// set the samples to average and the dead band of lever record n.
//
// Calibration file (written back by the desk link's dialogs): eight lines of raw minimum and
// maximum of lever records 1…8, five lines of one calibration value each, one line with the
// cab-signal switch-off delay setting.
#include <cstdint>
#include <span>
#include <string>

namespace vardomix {

// One tag of a channel-map table and what it sets.
struct voce_canale_banco {
  const char* etichetta;  // lower case, parentheses included: "(i5)"
  int32_t* canale;        // a channel number, or
  int16_t* campioni;      // the samples to average of a lever record, or
  int32_t* banda_morta;   // its dead band
};

// Reads a channel-map file at the program path into the table. False when there is no file.
bool leggi_scheda_banco(const std::string& percorso, std::span<const voce_canale_banco> tabella);

// What leggi_taratura_banco found.
inline constexpr int32_t taratura_letta = 0;
inline constexpr int32_t taratura_mancante = 1;  // no file at the path
inline constexpr int32_t taratura_corta = 2;     // the file ends before its 14th line

// Reads the lever calibration file at the program path: the eight lever ranges (equal ends
// become minimum, minimum + 2), the five calibration values and the switch-off delay setting.
// Values read before a short end stay applied.
int32_t leggi_taratura_banco(const std::string& percorso);

// The E.444R's step: both files below "\444r\", each mandatory whatever the desk mode (a
// missing one ends the program: "B6: non trovato il file " and its path; a calibration file
// shorter than its 14 lines ends it too); the samples to average clamped to 1…20; the path of
// the calibration kept in file_taratura_banco; Text4 shows the delay setting × 10.
void e444r_carica_scheda_banco();

}  // namespace vardomix
