#pragma once
// The layer under every sound of the program: the device opened once at start-up, a wave
// file turned into a buffer slot, stopping everything for a pause, releasing the slots
// before a vehicle loads its sounds, and closing the device at exit.
#include <cstdint>
#include <string>
#include <vector>

#include "sound/stato_sound.h"

namespace vardomix {

// Opens the device for the default output. When that fails: a box with text 200, then the
// program's orderly end (timers off, sounds released, files closed; see messaggi.h): in
// the program the process ends there, in tests the call returns with fine_programma set.
void crea_directsound();
// Tests only: when set, its result stands for whether the device could be opened.
inline bool (*prova_apertura_dispositivo)() = nullptr;
// Fills the slot with a new buffer made from the wave file at the program path. A missing
// file (or a folder of that name) ends the program with "  6A", a file under 100 bytes with
// "  6B", a file the device cannot use with " 8002 DirectX ". flag > 0 asks for position
// notifications as well. The slot's previous buffer is released.
void carica_suono(buffer_suono& buffer, const std::string& percorso, int32_t flag = 0);
// The buffer carica_suono would make from the file (flag 0), or null, without a message, when
// the file is missing, shorter than 100 bytes or unusable: for loading ahead what may never
// play, leaving the message to the load that plays it.
buffer_suono crea_buffer_se_presente(const std::string& percorso);
// Disables the streaming timers of the hidden form (loop refills and end stops).
void ferma_timer_suoni();
// The pause: streaming timers off, the background noise turned down to −9500, every other
// playing slot stopped (the gear-change one-shot goes on), the scenario sounds stopped and
// their start and stop timers disarmed.
void ferma_tutti_i_suoni();
// Stops the background noise and every playing sound, and empties every slot except the
// low-pressure hiss beside the whistle, which keeps its (stopped) buffer until the next
// loader replaces it; the recordings loaded ahead for the line's marks go too.
void rilascia_suoni();
// Releases the device and the library object.
void rilascia_directx();

// Every slot of the set, in its fixed order, with its name.
struct voce_slot_suono {
  const char* nome;
  buffer_suono* slot;
};
const std::vector<voce_slot_suono>& slot_suoni();

// Small helpers of the sound code: a slot that holds a buffer which is playing.
inline bool suona(const buffer_suono& b) { return b && b->GetStatus() != 0; }
// Stops the slot's buffer when it plays.
void ferma_se_suona(const buffer_suono& b);
// A one-shot: volume, position 0, play once (nothing on an empty slot).
void suona_una_volta(const buffer_suono& b, int32_t volume = 0);
// Reads every byte of the slot's buffer (empty for an empty slot).
std::vector<uint8_t> leggi_tutto(const buffer_suono& b);

}  // namespace vardomix
