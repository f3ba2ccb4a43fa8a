#pragma once
// The three saved scenario slots of the File menu. Slot k is a set of files in scenari:
// sim1<k>.dat the scenario record, sim2<k>.dat the route geometry, sim3<k>.dat the object
// table as they stand, sim4<k>.dat the run state, sim5<k>.dat the copy of the run recording
// (only while one exists), sim6<k>.dat the 60 train documents (each a 16-bit length and its
// characters). The files of a save are switched in together (scrittura_slot.h): a slot holds
// one save whole, and a shorter save never leaves an older tail behind.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scenario/tipi_scenario.h"

namespace vardomix {

// "Salva scenario n" and "Apri scenario salvato n" (Index 0, 1, 2).
void salva_Click(int16_t Index);
void apri_Click(int16_t Index);
// Restores the slot asked for (the outer loop calls it when richiesta_scenario_salvato = −1).
void carica_scenario_salvato();

// What a slot holds, read and checked whole: the scenario record usable, the geometry and
// the object table exactly of the record's size, the documents complete, the run state of
// this layout, all of one save. Empty when the slot is missing, any of its files is missing
// or damaged, or the files are of different saves.
struct contenuto_slot {
  tipo_scenario scenario;
  std::vector<tipo_punto> punti;
  std::vector<tipo_segmento> segmenti;
  std::array<std::string, 60> documenti{};
  std::vector<uint8_t> stato;
};
std::optional<contenuto_slot> leggi_slot(int32_t slot);

// Writes the slot's files from the running scenario (the record, the tables, the documents,
// the run state and the recording's copy). False when a file could not be written.
bool scrivi_slot(int32_t slot);

}  // namespace vardomix
