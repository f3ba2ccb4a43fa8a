#pragma once
// Files as the program's data formats define them: binary whole-variable dumps
// (little-endian Byte, Integer 16, Long 32, Single, Double, String = 16-bit length + code
// page 1252 bytes, fixed arrays whole, no padding), text lines ending in CR LF, the
// comma-separated field reader with quotes, directory search and whole-file replacement.
// All paths here are native (see percorsi.h for turning program paths into native ones).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vardomix {

// Reads a binary dump held in memory. A read past the end gives zero (empty string) for
// what is missing, never reads outside the data, and marks the reader as truncated.
class LettoreBinario {
public:
  LettoreBinario() = default;
  explicit LettoreBinario(std::vector<uint8_t> dati);
  // Whole file; nullopt when it cannot be opened or is larger than massimo bytes.
  static std::optional<LettoreBinario> da_file(const std::string& percorso, size_t massimo = size_t(1) << 30);

  void leggi(uint8_t& v);
  void leggi(int16_t& v);
  void leggi(int32_t& v);
  void leggi(float& v);
  void leggi(double& v);
  void leggi(std::string& v);
  template <typename T, size_t N> void leggi(std::array<T, N>& a) { for (auto& x : a) leggi(x); }
  // Raw bytes.
  void leggi_byte(uint8_t* destinazione, size_t n);

  size_t posizione() const { return pos_; }
  size_t dimensione() const { return dati_.size(); }
  size_t rimanenti() const { return dati_.size() - pos_; }
  bool fine() const { return pos_ >= dati_.size(); }
  bool troncato() const { return troncato_; }
  void vai_a(size_t posizione) { pos_ = posizione < dati_.size() ? posizione : dati_.size(); }

private:
  std::vector<uint8_t> dati_;
  size_t pos_ = 0;
  bool troncato_ = false;
};

// Builds a binary dump in memory; salva() replaces the file whole.
class ScrittoreBinario {
public:
  void scrivi(uint8_t v);
  void scrivi(int16_t v);
  void scrivi(int32_t v);
  void scrivi(float v);
  void scrivi(double v);
  // Longer than 65535 bytes is cut to 65535 (the length field holds no more).
  void scrivi(const std::string& v);
  template <typename T, size_t N> void scrivi(const std::array<T, N>& a) { for (const auto& x : a) scrivi(x); }
  void scrivi_byte(const uint8_t* origine, size_t n);

  const std::vector<uint8_t>& dati() const { return dati_; }
  size_t dimensione() const { return dati_.size(); }
  bool salva(const std::string& percorso) const;

private:
  std::vector<uint8_t> dati_;
};

// Whole file in and out. scrivi_file_intero writes a temporary file beside the target and
// renames it into place, so the old file stays whole when writing fails.
std::optional<std::vector<uint8_t>> leggi_file_intero(const std::string& percorso, size_t massimo = size_t(1) << 30);
bool scrivi_file_intero(const std::string& percorso, const std::vector<uint8_t>& dati);
bool scrivi_file_intero(const std::string& percorso, const std::string& dati);

// Text files: the lines of a file (terminated by CR LF, CR or LF; the terminator is not
// part of the line); nullopt when the file cannot be read.
std::optional<std::vector<std::string>> leggi_righe(const std::string& percorso);
// Writes lines each followed by CR LF (whole file, atomically).
bool scrivi_righe(const std::string& percorso, const std::vector<std::string>& righe);

// The list reader (Input #): fields separated by commas or line ends; blanks before a field
// are skipped; a field in double quotes ends at the closing quote; an unquoted field ends at
// a comma or line end, with trailing blanks removed.
class LettoreCampi {
public:
  explicit LettoreCampi(std::string testo);
  static std::optional<LettoreCampi> da_file(const std::string& percorso);
  // False when there is nothing more to read (the field is then empty).
  bool leggi(std::string& campo);
  bool leggi(double& numero);  // the field through Val
  bool leggi(int32_t& numero); // rounded half to even
  bool fine() const;

private:
  std::string testo_;
  size_t pos_ = 0;
};

// The list writer (Write #): strings in double quotes, numbers as CStr, separated by commas.
std::string campo_scritto(const std::string& testo);
std::string campo_scritto(double numero);

// Directory search: the names (not paths) in a folder matching a pattern such as "*.si3" or
// "*.sim;*.si3", letters compared without case, sorted by name. Hidden, system and read-only
// files count; folders do not.
std::vector<std::string> elenca_file(const std::string& cartella, const std::string& modello);
// The program's existence test: a directory search for the name finds a file.
bool esiste_file(const std::string& percorso);
bool esiste_cartella(const std::string& percorso);
bool copia_file(const std::string& da, const std::string& a);
bool elimina_file(const std::string& percorso);
// Size in bytes, -1 when missing.
long long dimensione_file(const std::string& percorso);

}  // namespace vardomix
