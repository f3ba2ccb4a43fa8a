#pragma once
// Inside the sound layer: the sample data, the per-buffer voice and the mixer that sums the
// voices. No Qt here; the audio output (directsound_uscita.cpp) only pulls from the mixer.
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/directsound.h"

namespace vardomix {

// Sample data in the file's own format; shared by a buffer and its duplicates. The size
// never changes after creation, so the mixer may read it while the program writes into it
// (both under the mixer's lock).
struct DatiSuono {
  std::string nome;  // the wave file's name without its folder; empty for a written buffer
  WAVEFORMATEX formato;
  std::vector<uint8_t> byte;
  uint32_t fotogrammi = 0;  // byte.size() / nBlockAlign
};

// Mixing works in blocks of at most this many output frames; the lock is held for one block.
inline constexpr int BLOCCO_MISCELA = 256;
// Blocks remembered per voice, so that the heard position can be found behind the mix.
inline constexpr int STORIA_BLOCCHI = 64;

// Positions and steps are in source frames, fixed point with 32 fractional bits.
struct VoceSuono {
  std::shared_ptr<DatiSuono> dati;
  int32_t flags = 0;

  // Everything below is guarded by the mixer's lock.
  bool suona = false;
  bool ciclo = false;
  bool riposizionata = false;  // moved while playing since the last Play (the tests' record)
  uint64_t pos = 0;    // where the mix has reached
  uint64_t passo = 0;  // source frames per output frame
  int32_t volume = 0;
  int32_t pan = 0;
  int32_t frequenza = 0;  // Hz; 0 = the data's own rate
  float obiettivo_sx = 1.0f, obiettivo_dx = 1.0f;  // gains asked for
  float guadagno_sx = 1.0f, guadagno_dx = 1.0f;    // gains reached (ramped per block)

  // A one-shot that the mix has finished is still heard until this output frame.
  bool fine_in_ascolto = false;
  uint64_t fine_ascolto = 0;

  // Mix history: for blocks seq_valido … seq_ultimo − 1 (at most STORIA_BLOCCHI of them) the
  // position and step at the block's start.
  uint64_t seq_valido = 0;
  uint64_t seq_ultimo = 0;
  std::array<uint64_t, STORIA_BLOCCHI> storia_pos{};
  std::array<uint64_t, STORIA_BLOCCHI> storia_passo{};
};

class UscitaAudio;

class Miscelatore {
 public:
  // The one mixer; never destroyed, so buffers held by globals can release late.
  static Miscelatore& istanza();

  std::mutex mutex;

  // --- called with the lock held ---
  void registra(VoceSuono* voce);
  void cancella(VoceSuono* voce);
  // Brings the silent device up to the program clock (no-op in the other modes).
  void allinea();
  // Output frame heard now (equal to prodotti except behind a real output or the test lag).
  uint64_t ascoltato();
  // Position heard now (fixed point), and whether a finished one-shot is still heard.
  uint64_t posizione_ascoltata(const VoceSuono& voce, uint64_t ascolto);
  bool in_ascolto(const VoceSuono& voce, uint64_t ascolto) const;
  // The voice's mix position is reset (start, stop, new position): forget its history.
  void azzera_storia(VoceSuono& voce);
  ModoSuono modo() const { return modo_; }
  uint64_t prodotti() const { return prodotti_; }
  // The names of the sample data of the voices playing now (tests).
  std::vector<std::string> nomi_in_riproduzione() const;

  // --- called without the lock ---
  // Mixes frames into destinazione (interleaved stereo), taking the lock per block. Only
  // while the mixer is in the mode asked for; otherwise writes silence, moves nothing and
  // answers false.
  bool produci(int16_t* destinazione, int frames, ModoSuono per);
  // The output thread tells that it has just been handed everything produced so far.
  void consegnato(int64_t frames_in_attesa);
  void dispositivo_aperto();
  void dispositivo_chiuso();
  void imposta_offline(bool attiva);
  void imposta_ritardo_prova(int frames);
  void chiudi_uscita();  // the application is ending

 private:
  Miscelatore() = default;
  void scegli_modo();         // without the lock; may start or stop the output
  void avanza_analitico(uint64_t frames);  // silent device: move voices without mixing
  void miscela_blocco(float* accumulo, int frames);

  ModoSuono modo_ = ModoSuono::nessuno;
  bool offline_ = false;
  int dispositivi_ = 0;
  std::vector<VoceSuono*> voci_;

  uint64_t prodotti_ = 0;  // output frames mixed so far
  uint64_t seq_ = 0;       // blocks mixed so far
  std::array<uint64_t, STORIA_BLOCCHI> inizio_blocco_{};

  // Silent device.
  double ms_base_ = 0.0;
  uint64_t prodotti_base_ = 0;

  // Real output: the heard frame estimated from the last delivery and the steady clock.
  uint64_t consegnati_ = 0;    // frames handed to the output so far
  int64_t in_attesa_ = 0;      // frames the output holds after a delivery
  std::chrono::steady_clock::time_point istante_consegna_{};
  double ascolto_ = 0.0;       // the heard frame at the last reading
  std::chrono::steady_clock::time_point istante_ascolto_{};

  int ritardo_prova_ = 0;

  std::unique_ptr<UscitaAudio> uscita_;
  bool uscita_vietata_ = false;  // the application has ended: no output any more
  std::mutex mutex_modo_;  // serialises mode changes (taken before mutex, never inside it)
};

// The system's audio output on a thread of its own (directsound_uscita.cpp).
class UscitaAudio {
 public:
  // Null when there is no usable output device (or VARDOMIX_AUDIO=null).
  static std::unique_ptr<UscitaAudio> apri(Miscelatore& miscelatore);
  virtual ~UscitaAudio() = default;
};

// Loads a wave file's samples (the data chunk only) for a new buffer.
InfoWav carica_wav(const std::string& percorso, std::vector<uint8_t>& campioni);

// Gains of one voice from its volume and pan (hundredths of a decibel).
float guadagno_da_centesimi(int32_t centesimi_db);

}  // namespace vardomix
