#pragma once
// The sound device and its buffers, in the shape the program's sound code expects: a device
// that makes buffers from wave files, and buffers that play once or in a loop, are stopped,
// positioned, read back and written into while they play. One mixer of our own sums every
// playing buffer (any rate, resampled to 44.1 kHz stereo) and feeds the system's audio
// output from its own thread. Without an audio device the same mixer runs silent on the
// program clock, so the play cursors still move; tests render the mix offline.
//
// Every buffer method is cheap: no allocation, no waiting on the audio thread beyond the
// few microseconds of one mixing step.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vardomix {

// --- constants ----------------------------------------------------------------------------
inline constexpr int32_t DS_OK = 0;
inline constexpr int32_t DSERR_INVALIDPARAM = -1;  // an argument out of range; nothing done
inline constexpr int32_t DSERR_INVALIDCALL = -2;   // the buffer has no data

inline constexpr int32_t DSSCL_NORMAL = 1;
inline constexpr int32_t DSSCL_PRIORITY = 2;

// Creation flags. They are kept and reported by GetCaps; every control is always available.
inline constexpr int32_t DSBCAPS_LOCSOFTWARE = 0x8;
inline constexpr int32_t DSBCAPS_CTRLFREQUENCY = 0x20;
inline constexpr int32_t DSBCAPS_CTRLPAN = 0x40;
inline constexpr int32_t DSBCAPS_CTRLVOLUME = 0x80;
inline constexpr int32_t DSBCAPS_CTRLPOSITIONNOTIFY = 0x100;
inline constexpr int32_t DSBCAPS_STICKYFOCUS = 0x4000;
inline constexpr int32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

inline constexpr int32_t DSBPLAY_LOOPING = 1;

inline constexpr int32_t DSBSTATUS_PLAYING = 1;
inline constexpr int32_t DSBSTATUS_BUFFERLOST = 2;  // never set: our buffers are never lost
inline constexpr int32_t DSBSTATUS_LOOPING = 4;

inline constexpr int32_t DSBVOLUME_MIN = -10000;  // silent
inline constexpr int32_t DSBVOLUME_MAX = 0;
inline constexpr int32_t DSBPAN_LEFT = -10000;
inline constexpr int32_t DSBPAN_CENTER = 0;
inline constexpr int32_t DSBPAN_RIGHT = 10000;
inline constexpr int32_t DSBFREQUENCY_ORIGINAL = 0;
inline constexpr int32_t DSBFREQUENCY_MIN = 100;
inline constexpr int32_t DSBFREQUENCY_MAX = 200000;

inline constexpr int16_t WAVE_FORMAT_PCM = 1;

// Rate of the mix (frames per second; a frame is one left and one right 16-bit sample).
inline constexpr int FREQUENZA_MISCELATORE = 44100;

// --- records ------------------------------------------------------------------------------
struct WAVEFORMATEX {
  int16_t wFormatTag = WAVE_FORMAT_PCM;
  int16_t nChannels = 0;
  int32_t nSamplesPerSec = 0;
  int32_t nAvgBytesPerSec = 0;  // nSamplesPerSec × nBlockAlign
  int16_t nBlockAlign = 0;      // bytes of one frame: nChannels × wBitsPerSample / 8
  int16_t wBitsPerSample = 0;   // 8 (unsigned) or 16 (signed, little-endian)
  int16_t cbSize = 0;
};

struct DSBCAPS {
  int32_t lFlags = 0;
  int32_t lBufferBytes = 0;  // size of the sample data in bytes
};

struct DSBUFFERDESC {
  int32_t lFlags = 0;
  int32_t lBufferBytes = 0;  // ignored when the buffer comes from a file
};

struct DSCURSORS {
  int32_t lPlay = 0;   // byte offset being heard now
  int32_t lWrite = 0;  // first byte that is still safe to write (a little ahead of lPlay)
};

// What a wave file holds, as far as the sound layer accepts it.
struct InfoWav {
  bool valido = false;
  std::string motivo;      // why the file is refused; empty when valido
  WAVEFORMATEX formato;    // nAvgBytesPerSec recomputed from rate and block align
  int64_t byte_dati = 0;   // length of the sample data in bytes (whole frames only)
  int64_t inizio_dati = 0; // offset of the first sample byte in the file
  int64_t byte_file = 0;   // size of the whole file
};

// Parses a RIFF/WAVE image: PCM (or extensible PCM), 8-bit unsigned or 16-bit signed,
// 1 to 8 channels, 100 … 200000 frames per second; unknown chunks are skipped. A truncated
// header, a data chunk longer than the file, zero channels, other sample sizes, a block
// align that does not match the channels, no fmt or no data chunk give valido = false and
// a reason. Never reads outside [dati, dati + n).
InfoWav analizza_wav(const uint8_t* dati, size_t n);
// The same for a file (native path); a missing, unreadable or oversized file is refused.
InfoWav leggi_info_wav(const std::string& percorso);

// --- buffers ------------------------------------------------------------------------------
struct VoceSuono;  // state shared with the mixer

class BufferSuono {
 public:
  ~BufferSuono();  // stops the voice; the sample data lives on while duplicates use it
  BufferSuono(const BufferSuono&) = delete;
  BufferSuono& operator=(const BufferSuono&) = delete;

  // Starts playing from the current position: 0 = once (the buffer stops at its end and
  // rewinds to 0), DSBPLAY_LOOPING = over and over. On a playing buffer only the looping
  // choice changes.
  int32_t Play(int32_t flags);
  // Stops; the position stays where it was heard, so Play resumes from there.
  int32_t Stop();
  // Moves the position (bytes, rounded down to a whole frame); 0 … size − 1, otherwise
  // DSERR_INVALIDPARAM and nothing changes.
  int32_t SetCurrentPosition(int32_t byte);
  // The play cursor (what is heard now; it advances smoothly) and the write cursor.
  int32_t GetCurrentPosition(DSCURSORS& cursori);
  int32_t GetCurrentPosition(int32_t& play, int32_t& write);
  // DSBSTATUS_PLAYING, with DSBSTATUS_LOOPING when looping; 0 when stopped.
  int32_t GetStatus();
  // Hundredths of a decibel, clamped to −10000 … 0 (−10000 is silence).
  int32_t SetVolume(int32_t centesimi_db);
  int32_t GetVolume();
  // −10000 (left only) … 10000 (right only): the other side is attenuated by |pan|
  // hundredths of a decibel.
  int32_t SetPan(int32_t pan);
  int32_t GetPan();
  // Hz, clamped to 100 … 200000; 0 restores the file's own rate. Applied live.
  int32_t SetFrequency(int32_t hz);
  int32_t GetFrequency();
  int32_t GetCaps(DSBCAPS& caratteristiche);
  int32_t GetFormat(WAVEFORMATEX& formato);
  // Copy n bytes out of / into the buffer from byte offset inizio (0 … size − 1), going on
  // at the buffer's start past its end; 0 ≤ n ≤ size. Safe while playing: a write ahead
  // of the write cursor is heard in order.
  int32_t ReadBuffer(int32_t inizio, int32_t n, void* destinazione, int32_t flags = 0);
  int32_t WriteBuffer(int32_t inizio, int32_t n, const void* sorgente, int32_t flags = 0);

  // Size in bytes of the sample data (the same as GetCaps' lBufferBytes).
  int32_t byte_dati() const;

  // Only the device makes buffers.
  struct Chiave {
   private:
    Chiave() = default;
    friend class DirectSound;
  };
  BufferSuono(Chiave, std::unique_ptr<VoceSuono> voce);

 private:
  friend class DirectSound;
  std::unique_ptr<VoceSuono> voce_;
};

// --- the device ---------------------------------------------------------------------------
class DirectSound {
 public:
  ~DirectSound();
  DirectSound(const DirectSound&) = delete;
  DirectSound& operator=(const DirectSound&) = delete;

  // Accepted and without effect: the mixer shares the output with every other program.
  int32_t SetCooperativeLevel(intptr_t finestra, int32_t livello);
  // A buffer holding the whole sample data of a wave file (native path), in the file's own
  // format and rate; null when the file cannot be used (UltimoErrore tells why).
  std::shared_ptr<BufferSuono> CreateSoundBufferFromFile(const std::string& percorso,
                                                         int32_t flags);
  std::shared_ptr<BufferSuono> CreateSoundBufferFromFile(const std::string& percorso,
                                                         const DSBUFFERDESC& descrizione);
  // An empty (silent) buffer of the given PCM format and size in bytes (whole frames, at
  // least one), for sound the program writes itself.
  std::shared_ptr<BufferSuono> CreateSoundBuffer(const WAVEFORMATEX& formato, int32_t byte,
                                                 int32_t flags = 0);
  // A second buffer over the same sample data (writes to one are heard in both) with its own
  // position, state, volume, pan and frequency, starting stopped at 0 with the original's
  // volume, pan and frequency.
  std::shared_ptr<BufferSuono> DuplicateSoundBuffer(const std::shared_ptr<BufferSuono>& originale);
  // Why the last creation on this device failed (empty after a success).
  const std::string& UltimoErrore() const { return ultimo_errore_; }
  // True when nothing reaches a loudspeaker (no audio device, VARDOMIX_AUDIO=null, or the
  // offline mode of the tests).
  bool silenzioso() const;

  struct Chiave {
   private:
    Chiave() = default;
    friend std::shared_ptr<DirectSound> DirectSoundCreate(const std::string&);
  };
  explicit DirectSound(Chiave);

 private:
  std::string ultimo_errore_;
};

// Opens the sound device (the default output; the name is accepted and ignored). Falls back
// to the silent device when the machine has no audio output or VARDOMIX_AUDIO=null; null
// only when not even that can be made.
std::shared_ptr<DirectSound> DirectSoundCreate(const std::string& dispositivo = {});

// --- modes --------------------------------------------------------------------------------
enum class ModoSuono {
  nessuno,     // no device open: nothing moves
  offline,     // tests: nothing moves by itself; suono_render_offline renders and advances
  silenzioso,  // no output: the cursors follow the program clock
  uscita,      // the system's audio output pulls the mix from its own thread
};
ModoSuono suono_modo();

// Offline mode for tests: no output and no clock; only suono_render_offline moves the
// cursors. Turning it off while a device is open selects the output or the silent device.
void suono_modalita_offline(bool attiva);
// Renders the next frames of the mix (interleaved left/right, 44.1 kHz) and advances every
// playing buffer by exactly that much. Only in offline mode; otherwise nothing is rendered
// (an empty result, or 0 frames written).
std::vector<int16_t> suono_render_offline(int frames);
int suono_render_offline(int16_t* destinazione, int frames);
// Tests: in offline mode the play cursors lag the mix by this many frames, as behind a real
// output's buffer (0 = heard as soon as mixed).
void suono_ritardo_ascolto_offline(int frames);

// --- what starts and what plays (tests) ---------------------------------------------------
// A buffer that started playing: Play on a stopped buffer, or on a playing one moved since
// (heard from the new position again).
struct suono_avviato {
  std::string file;  // the wave file's name without its folder; empty for a written buffer
  bool ciclo = false;
  int32_t volume = 0, frequenza = 0;
  int32_t posizione = 0;  // byte the play starts from
  bool operator==(const suono_avviato&) const = default;
};
// While it points at a list, every start of a buffer is added to it.
inline std::vector<suono_avviato>* registro_suoni = nullptr;
// The file names of the buffers playing now (written buffers as an empty name), sorted.
std::vector<std::string> suoni_in_riproduzione();

}  // namespace vardomix
