#pragma once
// The run recording (zone): one 6-byte sample every 2 s of simulated time appended to
// scenari\zona.tmp while a recording runs. The menu item zona_estrai is enabled exactly while
// a recording exists.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "documents/stato_documents.h"

namespace vardomix {

// Starts a new recording: menus, a new empty file, a random offset of the distance marker.
void zona_inserisci_Click();
// True while a recording is under way (the menu item that takes it out is enabled).
bool registrazione_zona_in_corso();
// Appends one sample to the open recording file; false when no file is open or the write fails.
bool scrivi_campione_zona(const tipo_campione_zona& campione);
// Appends one sample to the recording; when it cannot be written the recording stops and the
// driver is told: false then, and for every sample after it. The samples written so far stay
// a recording to take out (the menus as while recording) until one is taken out or started.
bool zona_registra_campione(const tipo_campione_zona& campione);
// After its chart could not be written: a recording stopped by a failed write stays one to take
// out (it has no other way to its chart); any other has ended, as taking it out ends it.
void zona_resta_da_prelevare();

// At most every 2 s of simulated time: appends one sample to the run recording (every frame).
void zona_memorizza();

// Closes the run-recording file when it is open (the program's shutdown).
void zona_chiudi_file();
// Opens scenari\zona.tmp as the run-recording file, positioned after its last sample, so that
// the recording goes on appending (after a saved run state was written or restored). A
// recording stopped by a failed write stays stopped: its file is not opened. When it cannot be
// opened the recording ends, said so.
void zona_apri_file_in_coda();
// The recording's state as a saved run keeps it: 0 none, -1 running, -2 stopped by a sample
// that could not be written (its samples waiting to be taken out).
int32_t stato_registrazione_zona();
// A restored run's recording state, as stato_registrazione_zona gave it at the save, taken
// before its file is put back and reopened: a recording stopped then is stopped again, its
// samples to be taken out and no more appended after the time it missed.
void zona_stato_ripristinato(int32_t stato);

// The native path of scenari\zona.tmp.
std::string percorso_file_zona();
// The sample of the present state: speed, distance marker (0…500, whatever the sign of the
// position plus offset), hour and cab-signal flags.
tipo_campione_zona campione_attuale();
// One sample's record in a zone file, and a record's sample.
inline constexpr size_t byte_campione_zona = 6;
void byte_da_campione(const tipo_campione_zona& c, uint8_t* b);
tipo_campione_zona campione_da_byte(const uint8_t* b);
// The samples of a zone file's bytes (a cut last record is dropped) and back.
std::vector<tipo_campione_zona> campioni_da_byte(const std::vector<uint8_t>& dati);
std::vector<uint8_t> byte_da_campioni(const std::vector<tipo_campione_zona>& campioni);

}  // namespace vardomix
