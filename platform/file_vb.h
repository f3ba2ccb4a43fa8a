#pragma once
// Files as the program's data formats define them: binary whole-variable dumps
// (little-endian Byte, Integer 16, Long 32, Single, Double, String = 16-bit length + code
// page 1252 bytes, fixed arrays whole, no padding), text lines ending in CR LF, the
// comma-separated field reader with quotes, directory search and whole-file replacement.
// All paths here are native (see percorsi.h for turning program paths into native ones).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vardomix {

// Reads a binary dump held in memory. A read past the end gives zero for what is missing
// (a string whose length field is cut is empty; one whose text is cut keeps the bytes that
// are there), never reads outside the data, and marks the reader as truncated.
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
  template <typename T, size_t N>
  void leggi(std::array<T, N>& a) {
    for (auto& x : a) leggi(x);
  }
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
  template <typename T, size_t N>
  void scrivi(const std::array<T, N>& a) {
    for (const auto& x : a) scrivi(x);
  }
  void scrivi_byte(const uint8_t* origine, size_t n);

  const std::vector<uint8_t>& dati() const { return dati_; }
  size_t dimensione() const { return dati_.size(); }
  bool salva(const std::string& percorso) const;

 private:
  std::vector<uint8_t> dati_;
};

// Whole file in and out. leggi_file_intero refuses folders and files larger than massimo.
// scrivi_file_intero writes a temporary file beside the target, flushes it to disk and renames
// it into place, so the old file stays whole when writing fails (and nothing is left behind)
// and a crash leaves the old file or the new one. The temporary of a write that a killed
// program left half way is removed at the next write of the same file, or at the program's
// start (rimuovi_temporanei_abbandonati).
std::optional<std::vector<uint8_t>> leggi_file_intero(const std::string& percorso, size_t massimo = size_t(1)
                                                                                                    << 30);
bool scrivi_file_intero(const std::string& percorso, const std::vector<uint8_t>& dati);
bool scrivi_file_intero(const std::string& percorso, const std::string& dati);
bool scrivi_file_intero(const std::string& percorso, const uint8_t* dati, size_t n);

// A file that another writer (a library) makes whole: nuovo_temporaneo gives a free temporary
// path beside the target, of the kind scrivi_file_intero uses (empty when there is none);
// conferma_temporaneo flushes the finished temporary to disk and, when verifica (if given)
// accepts the bytes that are on disk, renames it to its target. False otherwise, and the
// temporary is gone.
std::string nuovo_temporaneo(const std::string& percorso);
// The target a temporary of nuovo_temporaneo is for; empty for any other path.
std::string destinazione_temporaneo(const std::string& temporaneo);
bool conferma_temporaneo(const std::string& temporaneo,
                         const std::function<bool(const std::vector<uint8_t>&)>& verifica = {});
// Removes, in the folder and its subfolders, the temporaries of whole-file writes whose
// program no longer runs.
void rimuovi_temporanei_abbandonati(const std::string& cartella);
// Tests: the flush to disk of every whole-file write calls this function with the temporary's
// path (written whole, not yet renamed) in place of the flush; its answer is the flush's. An
// empty function restores the flush.
void imposta_scarico_su_disco_prova(std::function<bool(const std::string& temporaneo)> prova);

// Text files: the lines of a file (terminated by CR LF, CR or LF; the terminator is not
// part of the line); nullopt when the file cannot be read.
std::optional<std::vector<std::string>> leggi_righe(const std::string& percorso);
// Writes lines each followed by CR LF (whole file, atomically).
bool scrivi_righe(const std::string& percorso, const std::vector<std::string>& righe);

// The list reader (Input #): fields separated by commas or line ends (CR LF, CR or LF);
// blanks (spaces, tabs) before a field are skipped, and so are empty lines; a field in
// double quotes ends at the closing quote (it may hold commas and line ends), and what
// follows it up to the next separator is ignored; an unquoted field ends at a comma or line
// end, with trailing blanks removed. A numeric field also ends at a blank, so "12 34" holds
// two numbers.
class LettoreCampi {
 public:
  explicit LettoreCampi(std::string testo);
  static std::optional<LettoreCampi> da_file(const std::string& percorso, size_t massimo = size_t(1) << 30);
  // False when there is nothing more to read (the field is then empty or 0).
  bool leggi(std::string& campo);
  bool leggi(double& numero);   // the field through Val
  bool leggi(int32_t& numero);  // rounded half to even, saturating
  bool leggi(int16_t& numero);  // rounded half to even, saturating
  // Only blanks and line ends are left.
  bool fine() const;

 private:
  void salta_vuoti();
  bool a_fine_riga() const;
  void salta_fine_riga();
  bool inizio_campo();
  void salta_separatore();
  std::string campo_tra_virgolette();

  std::string testo_;
  size_t pos_ = 0;
  bool inizio_riga_ = true;
};

// The list writer (Write #): strings in double quotes, numbers as CStr, separated by commas.
std::string campo_scritto(const std::string& testo);
std::string campo_scritto(double numero);

// Directory search: the names (not paths) in a folder matching a pattern such as "*.si3" or
// "*.sim;*.si3" ('*' any run of characters, '?' one character, "*.*" everything), letters
// compared without case, sorted by name without case. Hidden, system and read-only files
// count; folders do not. The pattern and the names are program texts (code page 1252);
// the folder is native.
std::vector<std::string> elenca_file(const std::string& cartella, const std::string& modello);
// The pattern test of elenca_file on one name (both code page 1252).
bool nome_corrisponde(const std::string& nome, const std::string& modello);
// The program's existence test: a directory search for the name finds a file (a folder of
// that name does not count).
bool esiste_file(const std::string& percorso);
// A regular file (through symbolic links): what the program may open for reading without
// blocking on a pipe or a device.
bool file_regolare(const std::string& percorso);
bool esiste_cartella(const std::string& percorso);
// Copies a file whole (the target replaced atomically).
bool copia_file(const std::string& da, const std::string& a);
// Deletes a file (not a folder); false when nothing was deleted.
bool elimina_file(const std::string& percorso);
// Size in bytes, -1 when missing or a folder.
long long dimensione_file(const std::string& percorso);

}  // namespace vardomix
