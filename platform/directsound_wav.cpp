// Reading RIFF/WAVE files: only what the mixer can play, and a clear reason for the rest.
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <filesystem>

#include "platform/directsound.h"

namespace vardomix {

namespace {

// Wave files larger than this are refused rather than loaded whole into memory.
constexpr int64_t MASSIMO_BYTE_FILE = int64_t(512) << 20;

// Assembles the value byte by byte, low byte first, so neither the host's byte order nor the
// alignment of p matters: 0x44 0xAC gives 0xAC44, 44100. The caller must have checked that the
// bytes exist.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
  // 24 would run into the sign bit.
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

InfoWav rifiuto(std::string motivo, size_t n) {
  InfoWav info;
  info.motivo = std::move(motivo);
  info.byte_file = int64_t(n);
  return info;
}

// The tail shared by every PCM sub-format GUID of the extensible wave header.
constexpr uint8_t CODA_GUID_PCM[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

// Parses in place and copies no samples: inizio_dati and byte_dati in the result locate them
// inside dati. Every refusal goes through rifiuto with its reason.
InfoWav analizza_wav(const uint8_t* dati, size_t n) {
  if (dati == nullptr || n < 12 || std::memcmp(dati, "RIFF", 4) != 0 ||
      std::memcmp(dati + 8, "WAVE", 4) != 0)
    return rifiuto("intestazione RIFF/WAVE mancante o troncata", n);

  const uint8_t* fmt = nullptr;
  uint32_t byte_fmt = 0;
  size_t inizio_dati = 0;
  uint32_t byte_dati = 0;
  bool trovati_dati = false;

  size_t p = 12;
  // The subtraction cannot wrap: p starts at 12 with n at least 12, and advances only by amounts
  // already checked against resto.
  while (n - p >= 8) {
    const uint8_t* testa = dati + p;
    const uint32_t dimensione = u32(testa + 4);
    const size_t resto = n - p - 8;
    if (std::memcmp(testa, "fmt ", 4) == 0 && fmt == nullptr) {
      // The fields read after the scan reach offset 15 of the block, hence the minimum of 16.
      if (dimensione > resto || dimensione < 16)
        return rifiuto("blocco fmt troncato", n);
      fmt = testa + 8;
      byte_fmt = dimensione;
    } else if (std::memcmp(testa, "data", 4) == 0 && !trovati_dati) {
      if (dimensione > resto) return rifiuto("blocco data oltre la fine del file", n);
      inizio_dati = p + 8;
      byte_dati = dimensione;
      trovati_dati = true;
    }
    // The two blocks may come in either order, and whatever follows the second one is not
    // examined.
    if (fmt != nullptr && trovati_dati) break;
    // Chunks are padded to an even size; a chunk reaching past the end ends the scan.
    const uint64_t salto = uint64_t(dimensione) + (dimensione & 1u);
    // salto is 64 bits wide so that a size of 0xFFFFFFFF plus its padding byte stays large instead
    // of wrapping to 0.
    if (salto > resto) break;
    p += 8 + size_t(salto);
  }
  if (fmt == nullptr) return rifiuto("blocco fmt mancante", n);
  if (!trovati_dati) return rifiuto("blocco data mancante", n);

  const uint16_t etichetta = u16(fmt);
  const uint16_t canali = u16(fmt + 2);
  const uint32_t frequenza = u32(fmt + 4);
  const uint16_t allineamento = u16(fmt + 12);
  const uint16_t bit = u16(fmt + 14);

  // The length test must come first: the sub-format occupies offsets 24 to 39, a two-byte code and
  // then the 14-byte tail.
  if (etichetta == 0xFFFE) {
    // Extensible header: PCM only when the sub-format says so.
    if (byte_fmt < 40 || u16(fmt + 16) < 22 || u16(fmt + 24) != 1 ||
        std::memcmp(fmt + 26, CODA_GUID_PCM, sizeof CODA_GUID_PCM) != 0)
      return rifiuto("formato esteso non PCM", n);
  } else if (etichetta != 1) {
    return rifiuto("formato non PCM (codice " + std::to_string(etichetta) + ")", n);
  }
  if (canali == 0 || canali > 8)
    return rifiuto("numero di canali non valido (" + std::to_string(canali) + ")", n);
  if (bit != 8 && bit != 16)
    return rifiuto("bit per campione non supportati (" + std::to_string(bit) + ")", n);
  if (frequenza < uint32_t(DSBFREQUENCY_MIN) || frequenza > uint32_t(DSBFREQUENCY_MAX))
    return rifiuto("frequenza di campionamento non valida (" + std::to_string(frequenza) + ")", n);
  // 16-bit stereo must give 2 * 2 = 4. Passing this test also means allineamento is not zero,
  // which the remainder below relies on.
  if (allineamento != canali * (bit / 8))
    return rifiuto("allineamento dei blocchi errato (" + std::to_string(allineamento) + ")", n);

  // With 4-byte frames, 1003 bytes become 1000.
  const uint32_t interi = byte_dati - byte_dati % allineamento;  // whole frames only
  // The mixer subtracts one from the frame count and takes remainders by the length, so a sound
  // needs at least one frame.
  if (interi == 0) return rifiuto("nessun campione nel blocco data", n);

  InfoWav info;
  info.valido = true;
  // An extensible header that passed the checks is also reported as plain PCM, with no extra
  // bytes.
  info.formato.wFormatTag = WAVE_FORMAT_PCM;
  info.formato.nChannels = int16_t(canali);
  info.formato.nSamplesPerSec = int32_t(frequenza);
  info.formato.nBlockAlign = int16_t(allineamento);
  info.formato.nAvgBytesPerSec = int32_t(frequenza * allineamento);
  info.formato.wBitsPerSample = int16_t(bit);
  info.formato.cbSize = 0;
  info.byte_dati = interi;
  info.inizio_dati = int64_t(inizio_dati);
  info.byte_file = int64_t(n);
  return info;
}

namespace {

// Reads the whole file; empty reason on success.
std::string leggi_file(const std::string& percorso, std::vector<uint8_t>& contenuto) {
  std::error_code errore;
  const std::filesystem::path via(percorso);
  // The error_code overloads report failures through errore instead of throwing.
  if (!std::filesystem::is_regular_file(via, errore)) return "file inesistente o non regolare";
  const auto dimensione = std::filesystem::file_size(via, errore);
  if (errore) return "dimensione del file non leggibile";
  // Checked before the resize, so an oversized file costs no memory.
  if (dimensione > uint64_t(MASSIMO_BYTE_FILE)) return "file troppo grande";
  std::ifstream flusso(via, std::ios::binary);
  if (!flusso) return "file non leggibile";
  contenuto.resize(size_t(dimensione));
  // A file that shrank since its size was taken fails here. An empty one skips the read and
  // succeeds; analizza_wav then refuses it as too short.
  if (dimensione > 0 &&
      !flusso.read(reinterpret_cast<char*>(contenuto.data()), std::streamsize(dimensione)))
    return "lettura del file interrotta";
  return {};
}

}  // namespace

// Used by the device to load a file into a buffer (directsound.cpp).
InfoWav carica_wav(const std::string& percorso, std::vector<uint8_t>& campioni) {
  std::vector<uint8_t> contenuto;
  std::string motivo = leggi_file(percorso, contenuto);
  if (!motivo.empty()) return rifiuto(std::move(motivo), 0);
  InfoWav info = analizza_wav(contenuto.data(), contenuto.size());
  // On a refusal campioni keeps what the caller had in it.
  if (info.valido)
    campioni.assign(contenuto.begin() + info.inizio_dati,
                    contenuto.begin() + info.inizio_dati + info.byte_dati);
  return info;
}

// Still reads the whole file, though only the description is returned.
InfoWav leggi_info_wav(const std::string& percorso) {
  std::vector<uint8_t> contenuto;
  std::string motivo = leggi_file(percorso, contenuto);
  if (!motivo.empty()) return rifiuto(std::move(motivo), 0);
  return analizza_wav(contenuto.data(), contenuto.size());
}

}  // namespace vardomix
