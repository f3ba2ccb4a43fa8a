#pragma once
// Scenarios of the older file forms (.sim scenario, _linea.dat geometry, .dat object table),
// converted into the current records when the current form of a file is missing. Nothing is
// ever written in the older forms by the program; the record types below serve the readers
// (and the tests, which build older files of their own to read back).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_vb.h"

namespace vardomix {

struct tipo_condizioni_iniziali;

// One record of the older scenario file (87 of them, 0..86): 34 bytes plus the name.
struct tipo_voce_sim {
  uint8_t codice = 0;      // station layout code, 0 = no station
  int32_t inizio = 0;      // m (header records: other values, see the conversion)
  int32_t fine = 0;        // m
  int32_t centro = 0;      // m
  uint8_t laterale = 0;    // side-track flag
  std::string nome;
  std::array<int16_t, 5> interi{};  // low bytes used: lamp bytes; header: tag, sand, time
  std::array<uint8_t, 4> byte{};    // lamp byte, departure time (s), two layout options
  int32_t orario = 0;      // scheduled time, s since midnight
};
inline constexpr int numero_voci_sim = 87;
inline constexpr int16_t etichetta_formato_sim = 610;  // format tag carried by record 85

// One section of the older object table (15 bytes).
struct tipo_oggetto_vecchio {
  uint8_t codice = 0;
  std::array<int16_t, 5> parametri{};  // words 1..4 (index 0 unused)
  uint8_t valore = 0;           // parameter byte: a time in seconds
  uint8_t tabella_aggiunta = 0;  // value of an extra board, 0 = none
  uint8_t galleria = 0;
  uint8_t velocita = 0;          // units of 5 km/h
  uint8_t pendenza = 0;          // per mille + 100
  uint8_t aderenza = 0;          // percent
};

void leggi(LettoreBinario& l, tipo_voce_sim& r);
void scrivi(ScrittoreBinario& s, const tipo_voce_sim& r);
void leggi(LettoreBinario& l, tipo_oggetto_vecchio& r);
void scrivi(ScrittoreBinario& s, const tipo_oggetto_vecchio& r);

// A time in whole seconds of the older files as the byte code of the current records:
// 0 and 1 as they are, then x^(2/3) up to 100 s, 100 + (x − 100)^(2/3) up to 200 s,
// 200 + (x − 200)^(2/3) above, rounded to the nearest integer (halves to even).
uint8_t codice_tempo(int32_t secondi);

// Variant type codes accepted in the older route geometry (each value preceded by its
// 16-bit type code).
inline constexpr int16_t variante_vuota = 0, variante_nulla = 1, variante_integer = 2, variante_long = 3,
                         variante_single = 4, variante_double = 5, variante_valuta = 6, variante_data = 7,
                         variante_booleano = 11, variante_byte = 17;

// Each reads the older file (native path) into the loaded structures: converti_sim into the
// scenario record (and the door type of the train), converti_linea_dat into punti_linea and
// converti_dat into segmenti_linea, both already sized by the loader. A file cut short leaves
// what it lacks zero or empty. False, with the structures left as they were, when the file
// cannot be read or holds a value of a kind it cannot have (the loader then reports the file
// as missing).
bool converti_sim(const std::string& percorso);

// The start of an older scenario: a train ready to leave, batteries in, the second
// pantograph raised, auxiliaries, breaker and compressors on, the automatic brake charged
// and released, the straight-air brake off; every other condition zero. The line compiler's
// scenarios start from it too.
void condizioni_iniziali_predefinite(tipo_condizioni_iniziali& c);
bool converti_linea_dat(const std::string& percorso);
bool converti_dat(const std::string& percorso);

}  // namespace vardomix
