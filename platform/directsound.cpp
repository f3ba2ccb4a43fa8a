// The device and the buffer methods. Each method takes the mixer's lock for a moment; the
// silent device is first brought up to the program clock, so every reading is current.
#include "platform/directsound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/directsound_interno.h"

namespace vardomix {

namespace {

// Buffers larger than this are refused (byte offsets are 32-bit).
constexpr int64_t MASSIMO_BYTE_BUFFER = int64_t(512) << 20;

using Guardia = std::lock_guard<std::mutex>;

// Source frames per output frame in 32.32 fixed point: 22050 Hz against the 44100 Hz mix gives
// 2^31, half a frame, so each source frame lasts two output frames. Rates above 44100 exceed 2^32,
// hence the 64-bit result.
uint64_t passo_per(int32_t hz) {
  return uint64_t(std::llround(double(hz) * 4294967296.0 / double(FREQUENZA_MISCELATORE)));
}

// Call with the mixer's lock held. Pan only lowers the opposite side: pan 1000 asks for -1000 on
// the left and 0 on the right, each multiplied by the volume gain. A playing voice gets new
// targets only and keeps its reached gains, so the mix can ramp to them.
void aggiorna_guadagni(VoceSuono& v) {
  const float volume = guadagno_da_centesimi(v.volume);
  v.obiettivo_sx = volume * guadagno_da_centesimi(v.pan > 0 ? -v.pan : 0);
  v.obiettivo_dx = volume * guadagno_da_centesimi(v.pan < 0 ? v.pan : 0);
  if (!v.suona) {  // a voice that starts does so at its gain, without a ramp
    v.guadagno_sx = v.obiettivo_sx;
    v.guadagno_dx = v.obiettivo_dx;
  }
}

int32_t byte_di(const VoceSuono& v) { return int32_t(v.dati->byte.size()); }

// Returns the reason for refusal, or an empty string when the format is accepted.
std::string controlla_formato(const WAVEFORMATEX& f) {
  if (f.wFormatTag != WAVE_FORMAT_PCM) return "formato non PCM";
  if (f.nChannels < 1 || f.nChannels > 8) return "numero di canali non valido";
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return "bit per campione non supportati";
  if (f.nSamplesPerSec < DSBFREQUENCY_MIN || f.nSamplesPerSec > DSBFREQUENCY_MAX)
    return "frequenza di campionamento non valida";
  // Channels and sample size are already checked here, so a format that passes has a block align
  // of at least 1 (16-bit stereo: 2 × 2 = 4) and can be used as a divisor.
  if (f.nBlockAlign != f.nChannels * (f.wBitsPerSample / 8)) return "allineamento dei blocchi errato";
  return {};
}

}  // namespace

// --- buffers ------------------------------------------------------------------------------

BufferSuono::BufferSuono(Chiave, std::unique_ptr<VoceSuono> voce) : voce_(std::move(voce)) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  // The mixer keeps a plain pointer while this buffer owns the voice, so registration here must be
  // paired with the removal in the destructor.
  m.registra(voce_.get());
}

BufferSuono::~BufferSuono() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  // Members are destroyed after this body, so the mixer has dropped its pointer before the voice
  // is freed.
  m.cancella(voce_.get());
}

int32_t BufferSuono::byte_dati() const { return byte_di(*voce_); }

int32_t BufferSuono::Play(int32_t flags) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  VoceSuono& v = *voce_;
  v.ciclo = (flags & DSBPLAY_LOOPING) != 0;
  // Must run before suona and riposizionata change below, since both decide whether this call
  // counts as a start. The position is logged in bytes: whole frames (the upper 32 bits) times the
  // block align.
  if (registro_suoni != nullptr && (!v.suona || v.riposizionata))
    registro_suoni->push_back({v.dati->nome, v.ciclo, v.volume, v.frequenza,
                               int32_t(v.pos >> 32) * v.dati->formato.nBlockAlign});
  v.riposizionata = false;
  // A voice already playing keeps its position, gains and history; resetting them here would cut
  // off a ramp and lose track of the heard position.
  if (!v.suona) {
    v.suona = true;
    v.guadagno_sx = v.obiettivo_sx;
    v.guadagno_dx = v.obiettivo_dx;
    m.azzera_storia(v);
  }
  return DS_OK;
}

int32_t BufferSuono::Stop() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  VoceSuono& v = *voce_;
  // Read the heard position while the voice still plays and has its history; azzera_storia below
  // discards what it is derived from.
  const uint64_t ascolto = m.ascoltato();
  // The mix may be ahead of the ear. Moving pos back to what was heard means that the next Play
  // mixes the unheard frames again instead of skipping them.
  if (m.in_ascolto(v, ascolto)) v.pos = m.posizione_ascoltata(v, ascolto);
  v.suona = false;
  m.azzera_storia(v);
  return DS_OK;
}

int32_t BufferSuono::SetCurrentPosition(int32_t byte) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  VoceSuono& v = *voce_;
  if (byte < 0 || byte >= byte_di(v)) return DSERR_INVALIDPARAM;
  // The division drops a partial frame: with 4-byte frames, byte 10 becomes frame 2, which is byte
  // 8. The shift also clears the fractional part.
  v.pos = uint64_t(byte / v.dati->formato.nBlockAlign) << 32;
  // Only a playing voice needs the mark, because Play records a start from a stopped one anyway.
  v.riposizionata = v.suona;
  // The history describes blocks mixed before the jump; kept, it would give a heard position from
  // the old place.
  m.azzera_storia(v);
  return DS_OK;
}

int32_t BufferSuono::GetCurrentPosition(DSCURSORS& cursori) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  const VoceSuono& v = *voce_;
  const int32_t allineamento = v.dati->formato.nBlockAlign;
  const int32_t dimensione = byte_di(v);
  const uint64_t ascolto = m.ascoltato();
  const int32_t play = int32_t(m.posizione_ascoltata(v, ascolto) >> 32) * allineamento;
  int64_t write;
  // Mixed frames are still waiting to be heard, so the write cursor is where the mix has reached,
  // not an estimate.
  if (v.suona && ascolto < m.prodotti()) {
    write = int64_t(v.pos >> 32) * allineamento;  // the mix has taken everything before it
  } else {
    // A hundredth of a second ahead, as the mix would read it.
    const int32_t margine =
        std::max<int32_t>(allineamento, v.dati->formato.nAvgBytesPerSec / 100 / allineamento * allineamento);
    // The margin is cut to whole frames, but never below one: 16-bit stereo at 22050 Hz gives
    // 88200 / 100 = 882, then 880 bytes.
    write = int64_t(play) + margine;
  }
  cursori.lPlay = play;
  // Wraps past the end: in a 1000-byte buffer, play 800 plus margin 880 gives 1680, reported as
  // 680.
  cursori.lWrite = int32_t(write % dimensione);
  return DS_OK;
}

int32_t BufferSuono::GetCurrentPosition(int32_t& play, int32_t& write) {
  DSCURSORS c;
  // Takes no lock itself: the called overload does, and std::mutex cannot be locked twice by one
  // thread.
  const int32_t esito = GetCurrentPosition(c);
  play = c.lPlay;
  write = c.lWrite;
  return esito;
}

int32_t BufferSuono::GetStatus() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  const VoceSuono& v = *voce_;
  // Asks what is heard rather than testing suona, so a one-shot whose last frames are mixed but
  // not yet heard still reports playing. Looping below also needs suona, which such a tail no
  // longer has.
  if (!m.in_ascolto(v, m.ascoltato())) return 0;
  return DSBSTATUS_PLAYING | (v.suona && v.ciclo ? DSBSTATUS_LOOPING : 0);
}

int32_t BufferSuono::SetVolume(int32_t centesimi_db) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  // Out-of-range values are clamped, not refused, so the call succeeds with the nearest limit.
  // Both side gains then need recomputing, as volume multiplies each.
  voce_->volume = std::clamp(centesimi_db, DSBVOLUME_MIN, DSBVOLUME_MAX);
  aggiorna_guadagni(*voce_);
  return DS_OK;
}

int32_t BufferSuono::GetVolume() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  return voce_->volume;
}

int32_t BufferSuono::SetPan(int32_t pan) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  m.allinea();
  voce_->pan = std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT);
  aggiorna_guadagni(*voce_);
  return DS_OK;
}

int32_t BufferSuono::GetPan() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  return voce_->pan;
}

int32_t BufferSuono::SetFrequency(int32_t hz) {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  // Brings the silent device up to now at the old step, so the new rate applies only to the time
  // that follows.
  m.allinea();
  VoceSuono& v = *voce_;
  // Zero is tested before clamping, which would otherwise turn "own rate" into 100 Hz. Negative
  // values do end up at 100.
  v.frequenza = hz == DSBFREQUENCY_ORIGINAL ? 0 : std::clamp(hz, DSBFREQUENCY_MIN, DSBFREQUENCY_MAX);
  v.passo = passo_per(v.frequenza == 0 ? v.dati->formato.nSamplesPerSec : v.frequenza);
  return DS_OK;
}

int32_t BufferSuono::GetFrequency() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  // Resolves the stored 0 to the data's own rate, whereas the record made by Play keeps the 0.
  return voce_->frequenza == 0 ? voce_->dati->formato.nSamplesPerSec : voce_->frequenza;
}

int32_t BufferSuono::GetCaps(DSBCAPS& caratteristiche) {
  // No lock is needed: the flags and the data size stay as set at creation.
  caratteristiche.lFlags = voce_->flags;
  caratteristiche.lBufferBytes = byte_di(*voce_);
  return DS_OK;
}

int32_t BufferSuono::GetFormat(WAVEFORMATEX& formato) {
  formato = voce_->dati->formato;
  return DS_OK;
}

// Only the program's thread writes sample data, so reading needs no lock.
int32_t BufferSuono::ReadBuffer(int32_t inizio, int32_t n, void* destinazione, int32_t) {
  const int32_t dimensione = byte_di(*voce_);
  if (inizio < 0 || inizio >= dimensione || n < 0 || n > dimensione) return DSERR_INVALIDPARAM;
  // A zero-length copy succeeds even with a null pointer, but its offset must still be in range.
  if (n == 0) return DS_OK;
  if (destinazione == nullptr) return DSERR_INVALIDPARAM;
  const uint8_t* dati = voce_->dati->byte.data();
  // The copy splits at the buffer's end: size 1000, inizio 900 and n 300 read 100 bytes there,
  // then 200 from the start. As n never exceeds the size, one wrap is enough.
  const int32_t prima = std::min(n, dimensione - inizio);
  std::memcpy(destinazione, dati + inizio, size_t(prima));
  if (n > prima) std::memcpy(static_cast<uint8_t*>(destinazione) + prima, dati, size_t(n - prima));
  return DS_OK;
}

int32_t BufferSuono::WriteBuffer(int32_t inizio, int32_t n, const void* sorgente, int32_t) {
  // The checks run before the lock because the size is fixed; only the copy holds up the mixer.
  const int32_t dimensione = byte_di(*voce_);
  if (inizio < 0 || inizio >= dimensione || n < 0 || n > dimensione) return DSERR_INVALIDPARAM;
  if (n == 0) return DS_OK;
  if (sorgente == nullptr) return DSERR_INVALIDPARAM;
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);  // the mixer may be reading these bytes
  uint8_t* dati = voce_->dati->byte.data();
  const int32_t prima = std::min(n, dimensione - inizio);
  std::memcpy(dati + inizio, sorgente, size_t(prima));
  if (n > prima) std::memcpy(dati, static_cast<const uint8_t*>(sorgente) + prima, size_t(n - prima));
  return DS_OK;
}

// --- the device ---------------------------------------------------------------------------

DirectSound::DirectSound(Chiave) { Miscelatore::istanza().dispositivo_aperto(); }

DirectSound::~DirectSound() { Miscelatore::istanza().dispositivo_chiuso(); }

int32_t DirectSound::SetCooperativeLevel(intptr_t, int32_t) { return DS_OK; }

namespace {

std::shared_ptr<BufferSuono> crea_buffer(BufferSuono::Chiave chiave, std::shared_ptr<DatiSuono> dati,
                                         int32_t flags) {
  auto voce = std::make_unique<VoceSuono>();
  voce->flags = flags;
  // Computed before dati is moved away on the next line. The default step of 0 would leave the
  // voice standing still.
  voce->passo = passo_per(dati->formato.nSamplesPerSec);
  voce->dati = std::move(dati);
  return std::make_shared<BufferSuono>(chiave, std::move(voce));
}

}  // namespace

std::shared_ptr<BufferSuono> DirectSound::CreateSoundBufferFromFile(const std::string& percorso,
                                                                    int32_t flags) {
  auto dati = std::make_shared<DatiSuono>();
  const InfoWav info = carica_wav(percorso, dati->byte);
  if (!info.valido) {
    ultimo_errore_ = info.motivo.empty() ? "file audio non valido" : info.motivo;
    return nullptr;
  }
  dati->formato = info.formato;
  // Both separators count, so "suoni/a.wav" and "suoni\a.wav" are each recorded as "a.wav".
  const size_t barra = percorso.find_last_of("/\\");
  dati->nome = barra == std::string::npos ? percorso : percorso.substr(barra + 1);
  dati->fotogrammi = uint32_t(dati->byte.size() / size_t(info.formato.nBlockAlign));
  ultimo_errore_.clear();
  return crea_buffer(BufferSuono::Chiave{}, std::move(dati), flags);
}

std::shared_ptr<BufferSuono> DirectSound::CreateSoundBufferFromFile(const std::string& percorso,
                                                                    const DSBUFFERDESC& descrizione) {
  return CreateSoundBufferFromFile(percorso, descrizione.lFlags);
}

std::shared_ptr<BufferSuono> DirectSound::CreateSoundBuffer(const WAVEFORMATEX& formato, int32_t byte,
                                                            int32_t flags) {
  std::string motivo = controlla_formato(formato);
  // The format check comes first; a size is compared only once the block align is known to be
  // valid.
  if (motivo.empty() && (byte < formato.nBlockAlign || byte > MASSIMO_BYTE_BUFFER))
    motivo = "dimensione del buffer non valida";
  if (!motivo.empty()) {
    ultimo_errore_ = std::move(motivo);
    return nullptr;
  }
  auto dati = std::make_shared<DatiSuono>();
  dati->formato = formato;
  // Recomputed instead of taken from the caller, because GetCurrentPosition derives its write
  // margin from it.
  dati->formato.nAvgBytesPerSec = formato.nSamplesPerSec * formato.nBlockAlign;
  dati->formato.cbSize = 0;
  // Rounds down to whole frames: 10 bytes of 4-byte frames make 2 frames, and the buffer then
  // holds 8 bytes.
  dati->fotogrammi = uint32_t(byte / formato.nBlockAlign);
  // Silence: the middle value for unsigned 8-bit samples, zero for signed 16-bit ones.
  dati->byte.assign(size_t(dati->fotogrammi) * size_t(formato.nBlockAlign),
                    formato.wBitsPerSample == 8 ? uint8_t(0x80) : uint8_t(0));
  ultimo_errore_.clear();
  return crea_buffer(BufferSuono::Chiave{}, std::move(dati), flags);
}

std::shared_ptr<BufferSuono> DirectSound::DuplicateSoundBuffer(const std::shared_ptr<BufferSuono>& originale) {
  if (!originale || !originale->voce_) {
    ultimo_errore_ = "nessun buffer da duplicare";
    return nullptr;
  }
  auto voce = std::make_unique<VoceSuono>();
  {
    // This scope must close before the new buffer is made below: its constructor takes the same
    // mutex and would deadlock.
    Miscelatore& m = Miscelatore::istanza();
    Guardia g(m.mutex);
    const VoceSuono& o = *originale->voce_;
    voce->dati = o.dati;
    voce->flags = o.flags;
    voce->volume = o.volume;
    voce->pan = o.pan;
    voce->frequenza = o.frequenza;
    voce->passo = o.passo;
    // Starts from the original's target gains, not its reached ones, which may be in the middle of
    // a ramp. Position, looping and playing state are left at their defaults.
    voce->obiettivo_sx = voce->guadagno_sx = o.obiettivo_sx;
    voce->obiettivo_dx = voce->guadagno_dx = o.obiettivo_dx;
  }
  ultimo_errore_.clear();
  return std::make_shared<BufferSuono>(BufferSuono::Chiave{}, std::move(voce));
}

std::vector<std::string> suoni_in_riproduzione() {
  Miscelatore& m = Miscelatore::istanza();
  Guardia g(m.mutex);
  // Without this, one-shots that have ended by the program clock could still be listed on the
  // silent device.
  m.allinea();
  std::vector<std::string> nomi = m.nomi_in_riproduzione();
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

// Every mode but real output counts as silent, including the one with no device open.
bool DirectSound::silenzioso() const { return suono_modo() != ModoSuono::uscita; }

std::shared_ptr<DirectSound> DirectSoundCreate(const std::string&) {
  // An exception while opening the device becomes a null result, so callers test the pointer
  // instead of catching.
  try {
    return std::make_shared<DirectSound>(DirectSound::Chiave{});
  } catch (...) {
    return nullptr;
  }
}

}  // namespace vardomix
