#pragma once
// Lookups in the object table: whether a 50 m section holds an object code and in which slot,
// the slot of a section's signal, and the neutral sections of the catenary.
#include <cstdint>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// True when a slot of the section holds the code; `slot` then receives the lowest such slot and
// is left untouched otherwise. The section is rounded to the nearest integer, halves to even; a
// code outside 0…255 never matches; a section outside the table holds nothing.
bool cerca_oggetto_tratto(double sezione, int32_t codice, int32_t& slot);
// True when a slot of the section holds the code (cerca_oggetto_tratto without the slot).
bool tratto_contiene(double sezione, int32_t codice);
// The slot of the first line signal (code 1) of the section, else of the first departure
// signal on the line (code 10), else 0.
int32_t trova_indice_segnale(double sezione);
// 0 when the position (m) is not under a neutral section that applies to the train's track,
// else 1 + the section's kind: 1, 2 or 3.
int32_t cerca_tratto_neutro(double posizione);

// The slot of a section (rounded as above). A section or slot outside the table reads as an
// empty slot, and a write to it is lost: an object found by cerca_oggetto_tratto is always real.
tipo_oggetto& oggetto_tratto(double sezione, int32_t slot);
// The section record (rounded as above); outside the table an empty section (writes lost).
tipo_segmento& tratto_linea(double sezione);
// True when the section index (rounded as above) lies in the table.
bool tratto_in_tabella(double sezione);

// Digits of an object's parameter words.
// The tens digit of a word (0…9 for a positive word).
int32_t cifra_decine(int32_t parola);
// Kind of the signal governing the train's track on a line-signal post (0 none): word 4's
// units digit divided by 3.
int32_t tipo_segnale_governante(const tipo_oggetto& o);

}  // namespace vardomix
