#pragma once
// Recordings loaded ahead for the slots the sound tick fills while running: the points,
// rail-joint, wheel-squeal and running-noise files, one per mark number of the line's object
// table and speed band. Loading a file when its mark falls due would read the disk and
// allocate inside a running frame; instead each is loaded once with the vehicle's sounds, one
// buffer for every slot that plays it (the copies share the samples), and handed to its slot
// when due.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/stato_sound.h"

namespace vardomix {

// A family of numbered recordings: the path below the program folder of the file for a mark
// number and a band.
using file_suono_numerato = std::string (*)(int32_t numero, int32_t banda);

// Loads for the slot the recording file(numero, banda), when the file is there and usable;
// otherwise nothing (the load when it falls due reports it). Loading one again does nothing.
void precarica_suono(const buffer_suono& slot, file_suono_numerato file, int32_t numero, int32_t banda);

// Puts the recording into the slot as carica_suono(slot, percorso_programma + file(numero,
// banda)) would: a buffer stopped at its start, at full volume, centred, at the file's own
// rate; what the slot held before falls silent unless something else still holds it. One
// loaded ahead for the slot is handed over without reading the file or allocating; any other
// is loaded from its file, with carica_suono's messages.
void carica_suono_precaricato(buffer_suono& slot, file_suono_numerato file, int32_t numero, int32_t banda);

// Lets every recording loaded ahead go: those not in a slot end (they are silent already),
// one in a slot stays there as any loaded buffer.
void rilascia_suoni_precaricati();

// The numbers (word 1) the line's object table gives its marks of a code, each once, in the
// order first met; 0 (no sound) left out.
std::vector<int32_t> numeri_segni_linea(int32_t codice);

}  // namespace vardomix
