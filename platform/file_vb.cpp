#include "platform/file_vb.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/numeri.h"
#include "platform/testo.h"

namespace vardomix {

// --- binary reader ------------------------------------------------------------------------

LettoreBinario::LettoreBinario(std::vector<uint8_t> dati) : dati_(std::move(dati)) {}

std::optional<LettoreBinario> LettoreBinario::da_file(const std::string& percorso, size_t massimo) {
  auto dati = leggi_file_intero(percorso, massimo);
  if (!dati) return std::nullopt;
  return LettoreBinario(std::move(*dati));
}

void LettoreBinario::leggi_byte(uint8_t* destinazione, size_t n) {
  const size_t disponibili = std::min(n, rimanenti());
  if (disponibili > 0) std::memcpy(destinazione, dati_.data() + pos_, disponibili);
  if (disponibili < n) {
    std::memset(destinazione + disponibili, 0, n - disponibili);
    troncato_ = true;
  }
  pos_ += disponibili;
}

namespace {
template <size_t N>
uint64_t piccolo_endian(const uint8_t (&b)[N]) {
  uint64_t v = 0;
  for (size_t i = N; i-- > 0;) v = (v << 8) | b[i];
  return v;
}
}  // namespace

void LettoreBinario::leggi(uint8_t& v) {
  leggi_byte(&v, 1);
}

void LettoreBinario::leggi(int16_t& v) {
  uint8_t b[2];
  leggi_byte(b, 2);
  v = static_cast<int16_t>(static_cast<uint16_t>(piccolo_endian(b)));
}

void LettoreBinario::leggi(int32_t& v) {
  uint8_t b[4];
  leggi_byte(b, 4);
  v = static_cast<int32_t>(static_cast<uint32_t>(piccolo_endian(b)));
}

void LettoreBinario::leggi(float& v) {
  uint8_t b[4];
  leggi_byte(b, 4);
  const uint32_t bit = static_cast<uint32_t>(piccolo_endian(b));
  std::memcpy(&v, &bit, 4);
}

void LettoreBinario::leggi(double& v) {
  uint8_t b[8];
  leggi_byte(b, 8);
  const uint64_t bit = piccolo_endian(b);
  std::memcpy(&v, &bit, 8);
}

void LettoreBinario::leggi(std::string& v) {
  v.clear();
  if (rimanenti() < 2) {
    pos_ = dati_.size();
    troncato_ = true;
    return;
  }
  uint8_t b[2];
  leggi_byte(b, 2);
  const size_t lunghezza = static_cast<size_t>(piccolo_endian(b));
  const size_t disponibili = std::min(lunghezza, rimanenti());
  v.assign(reinterpret_cast<const char*>(dati_.data() + pos_), disponibili);
  pos_ += disponibili;
  if (disponibili < lunghezza) troncato_ = true;
}

// --- binary writer ------------------------------------------------------------------------

namespace {
void aggiungi_piccolo_endian(std::vector<uint8_t>& dati, uint64_t v, int byte) {
  for (int i = 0; i < byte; ++i) dati.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
}  // namespace

void ScrittoreBinario::scrivi(uint8_t v) {
  dati_.push_back(v);
}
void ScrittoreBinario::scrivi(int16_t v) {
  aggiungi_piccolo_endian(dati_, static_cast<uint16_t>(v), 2);
}
void ScrittoreBinario::scrivi(int32_t v) {
  aggiungi_piccolo_endian(dati_, static_cast<uint32_t>(v), 4);
}

void ScrittoreBinario::scrivi(float v) {
  uint32_t bit;
  std::memcpy(&bit, &v, 4);
  aggiungi_piccolo_endian(dati_, bit, 4);
}

void ScrittoreBinario::scrivi(double v) {
  uint64_t bit;
  std::memcpy(&bit, &v, 8);
  aggiungi_piccolo_endian(dati_, bit, 8);
}

void ScrittoreBinario::scrivi(const std::string& v) {
  const size_t lunghezza = std::min<size_t>(v.size(), 65535);
  aggiungi_piccolo_endian(dati_, lunghezza, 2);
  dati_.insert(dati_.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(lunghezza));
}

void ScrittoreBinario::scrivi_byte(const uint8_t* origine, size_t n) {
  if (n > 0) dati_.insert(dati_.end(), origine, origine + n);
}

bool ScrittoreBinario::salva(const std::string& percorso) const {
  return scrivi_file_intero(percorso, dati_);
}

// --- whole files --------------------------------------------------------------------------

namespace {

struct Descrittore {
  int fd = -1;
  ~Descrittore() {
    if (fd >= 0) ::close(fd);
  }
};

bool scrivi_tutto(int fd, const uint8_t* dati, size_t n) {
  while (n > 0) {
    const ssize_t scritti = ::write(fd, dati, n);
    if (scritti < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    dati += scritti;
    n -= static_cast<size_t>(scritti);
  }
  return true;
}

// The flush of a whole-file write: the test stand-in when one is set, else fsync.
std::function<bool(const std::string&)>& scarico_di_prova() {
  static std::function<bool(const std::string&)> f;
  return f;
}

bool scarica_su_disco(int fd, const std::string& temporaneo) {
  if (scarico_di_prova()) return scarico_di_prova()(temporaneo);
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The rename of a folder's entry reaches the disk (where the file system allows it).
void sincronizza_cartella(const std::string& cartella) {
  Descrittore d;
  d.fd = ::open(cartella.empty() ? "." : cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d.fd >= 0) ::fsync(d.fd);
}

// A temporary of a whole-file write is named "." + target name + marca + "<pid>-<start>-<n>",
// beside the target, so that the rename never crosses file systems and a leftover tells whose it
// was: the process id with the process's start, since an id is given again to another process
// once its own has ended. Names "<pid>-<n>", of the versions that wrote no start, are still read.
constexpr std::string_view marca_temporaneo = ".tmp-";

struct parti_percorso {
  std::string cartella;  // with its trailing '/', or empty
  std::string nome;
};
parti_percorso dividi(const std::string& percorso) {
  const size_t barra = percorso.rfind('/');
  if (barra == std::string::npos) return {std::string(), percorso};
  return {percorso.substr(0, barra + 1), percorso.substr(barra + 1)};
}

bool solo_cifre(std::string_view s) {
  return !s.empty() && s.size() <= 18 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// When a running process started, in clock ticks since the machine's boot (the 22nd field of
// its stat line, after the command name in brackets, which may hold blanks and brackets of
// its own); nullopt when it cannot be read (the process gone, or the process table hidden).
std::optional<unsigned long long> avvio_processo(long long pid) {
  const auto riga = leggi_file_intero("/proc/" + std::to_string(pid) + "/stat", 4096);
  if (!riga) return std::nullopt;
  const std::string testo(riga->begin(), riga->end());
  const size_t nome = testo.rfind(')');
  if (nome == std::string::npos) return std::nullopt;
  size_t i = nome + 1;
  for (int campo = 3; campo <= 22; ++campo) {
    while (i < testo.size() && testo[i] == ' ') ++i;
    const size_t fine = testo.find(' ', i);
    if (campo == 22) {
      const std::string_view v = std::string_view(testo).substr(i, fine == std::string::npos ? std::string::npos : fine - i);
      if (!solo_cifre(v)) return std::nullopt;
      return std::stoull(std::string(v));
    }
    if (fine == std::string::npos) return std::nullopt;
    i = fine;
  }
  return std::nullopt;
}

// This process's start (0 when unknown), read again in a forked child, which is another process.
unsigned long long avvio_proprio() {
  static std::atomic<long long> di_pid{0};
  static std::atomic<unsigned long long> avvio{0};
  const long long pid = ::getpid();
  if (di_pid != pid) {
    avvio = avvio_processo(pid).value_or(0);
    di_pid = pid;
  }
  return avvio;
}

struct nome_temporaneo_letto {
  std::string destinazione;  // the target's name
  long long pid = 0;
  std::optional<unsigned long long> avvio;  // absent in the older names
};

// The target and the writer of a temporary's name; nullopt for any other name.
std::optional<nome_temporaneo_letto> leggi_nome_temporaneo(std::string_view nome) {
  const size_t marca = nome.rfind(marca_temporaneo);
  if (nome.size() < 2 || nome[0] != '.' || marca == std::string_view::npos || marca < 2) return std::nullopt;
  std::string_view coda = nome.substr(marca + marca_temporaneo.size());
  std::vector<std::string_view> numeri;
  for (size_t trattino; (trattino = coda.find('-')) != std::string_view::npos; coda.remove_prefix(trattino + 1))
    numeri.push_back(coda.substr(0, trattino));
  numeri.push_back(coda);
  if (numeri.size() < 2 || numeri.size() > 3 || !std::all_of(numeri.begin(), numeri.end(), solo_cifre)) return std::nullopt;
  nome_temporaneo_letto t{std::string(nome.substr(1, marca - 1)), std::stoll(std::string(numeri[0])), std::nullopt};
  if (numeri.size() == 3) t.avvio = std::stoull(std::string(numeri[1]));
  return t;
}

// A temporary whose program no longer runs: a write stopped half way, never to be finished. The
// process of its id is another one when it started at another time than the writer (an older
// name, without the start, counts as its writer's while the id runs, and so does a process
// whose start cannot be read).
bool abbandonato(const nome_temporaneo_letto& t) {
  if (t.pid <= 0 || t.pid > std::numeric_limits<pid_t>::max()) return true;
  const bool mio = t.pid == ::getpid();
  if (!mio && ::kill(static_cast<pid_t>(t.pid), 0) != 0 && errno == ESRCH) return true;
  if (!t.avvio || *t.avvio == 0) return false;  // 0: a writer that could not read its own start
  const std::optional<unsigned long long> avvio = mio ? std::optional(avvio_proprio()) : avvio_processo(t.pid);
  return avvio && *avvio != 0 && *avvio != *t.avvio;
}

// Removes the abandoned temporaries in a folder: of the target `solo_di` only, when given; in
// the subfolders too (down to `profondita` levels) when asked.
bool rimuovi_abbandonati(const std::string& cartella, const std::string* solo_di, int profondita) {
  DIR* d = ::opendir(cartella.empty() ? "." : cartella.c_str());
  if (d == nullptr) return false;
  std::vector<std::string> da_rimuovere, sottocartelle;
  while (const dirent* voce = ::readdir(d)) {
    const std::string_view nome = voce->d_name;
    if (nome == "." || nome == "..") continue;
    const std::string percorso = (cartella.empty() || cartella.back() == '/' ? cartella : cartella + "/") + voce->d_name;
    struct stat info {};
    if (::lstat(percorso.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (profondita > 0) sottocartelle.push_back(percorso);
      continue;
    }
    if (!S_ISREG(info.st_mode)) continue;
    const auto t = leggi_nome_temporaneo(nome);
    if (t && (solo_di == nullptr || t->destinazione == *solo_di) && abbandonato(*t)) da_rimuovere.push_back(percorso);
  }
  ::closedir(d);
  bool rimossi = false;
  for (const std::string& p : da_rimuovere) rimossi = ::unlink(p.c_str()) == 0 || rimossi;
  if (rimossi) sincronizza_cartella(cartella);
  for (const std::string& c : sottocartelle) rimuovi_abbandonati(c, solo_di, profondita - 1);
  return rimossi;
}

std::string nome_temporaneo(const parti_percorso& p) {
  static std::atomic<unsigned> contatore{0};
  return p.cartella + "." + p.nome + std::string(marca_temporaneo) + std::to_string(::getpid()) + "-" +
         std::to_string(avvio_proprio()) + "-" + std::to_string(contatore++);
}

// The temporary, written and closed, flushed to disk, checked, renamed to its target; removed
// when any step fails. The data reaches the disk before the rename makes it the file: a crash
// or a power cut then leaves the old file or the new one, never the new name over lost data.
bool conferma(const std::string& temporaneo, const std::string& percorso,
              const std::function<bool(const std::vector<uint8_t>&)>& verifica) {
  bool riuscito = false;
  {
    Descrittore d;
    d.fd = ::open(temporaneo.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat info {};
    riuscito = d.fd >= 0 && ::fstat(d.fd, &info) == 0 && S_ISREG(info.st_mode) && scarica_su_disco(d.fd, temporaneo);
  }
  if (riuscito && verifica) {
    const auto dati = leggi_file_intero(temporaneo);
    riuscito = dati && verifica(*dati);
  }
  if (riuscito && ::rename(temporaneo.c_str(), percorso.c_str()) != 0) riuscito = false;
  if (!riuscito) {
    ::unlink(temporaneo.c_str());
    return false;
  }
  sincronizza_cartella(dividi(percorso).cartella);
  return true;
}

bool scrivi_atomico(const std::string& percorso, const uint8_t* dati, size_t n) {
  if (percorso.empty() || percorso.back() == '/') return false;
  struct stat vecchio {};
  const bool esisteva = ::stat(percorso.c_str(), &vecchio) == 0;
  if (esisteva && !S_ISREG(vecchio.st_mode)) return false;

  const parti_percorso parti = dividi(percorso);
  // What an earlier write of this file, killed half way, left behind goes first.
  rimuovi_abbandonati(parti.cartella, &parti.nome, 0);
  std::string temporaneo;
  Descrittore d;
  for (int tentativo = 0; tentativo < 100 && d.fd < 0; ++tentativo) {
    temporaneo = nome_temporaneo(parti);
    d.fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (d.fd < 0 && errno != EEXIST) return false;
  }
  if (d.fd < 0) return false;
  bool riuscito = scrivi_tutto(d.fd, dati, n);
  if (riuscito && esisteva) ::fchmod(d.fd, vecchio.st_mode & 07777);
  const int fd = d.fd;
  d.fd = -1;
  if (::close(fd) != 0) riuscito = false;
  if (!riuscito) {
    ::unlink(temporaneo.c_str());
    return false;
  }
  return conferma(temporaneo, percorso, {});
}

}  // namespace

std::optional<std::vector<uint8_t>> leggi_file_intero(const std::string& percorso, size_t massimo) {
  if (percorso.empty()) return std::nullopt;
  Descrittore d;
  d.fd = ::open(percorso.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (d.fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(d.fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > massimo) return std::nullopt;
  std::vector<uint8_t> dati;
  dati.reserve(static_cast<size_t>(info.st_size));
  uint8_t blocco[65536];
  for (;;) {
    const ssize_t letti = ::read(d.fd, blocco, sizeof blocco);
    if (letti < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (letti == 0) break;
    if (dati.size() + static_cast<size_t>(letti) > massimo) return std::nullopt;  // grew meanwhile
    dati.insert(dati.end(), blocco, blocco + letti);
  }
  return dati;
}

bool scrivi_file_intero(const std::string& percorso, const std::vector<uint8_t>& dati) {
  return scrivi_atomico(percorso, dati.data(), dati.size());
}

bool scrivi_file_intero(const std::string& percorso, const std::string& dati) {
  return scrivi_atomico(percorso, reinterpret_cast<const uint8_t*>(dati.data()), dati.size());
}

bool scrivi_file_intero(const std::string& percorso, const uint8_t* dati, size_t n) {
  return scrivi_atomico(percorso, dati, n);
}

std::string nuovo_temporaneo(const std::string& percorso) {
  if (percorso.empty() || percorso.back() == '/') return {};
  const parti_percorso parti = dividi(percorso);
  rimuovi_abbandonati(parti.cartella, &parti.nome, 0);
  for (int tentativo = 0; tentativo < 100; ++tentativo) {
    std::string t = nome_temporaneo(parti);
    struct stat info {};
    if (::lstat(t.c_str(), &info) != 0 && errno == ENOENT) return t;
  }
  return {};
}

std::string destinazione_temporaneo(const std::string& temporaneo) {
  const parti_percorso parti = dividi(temporaneo);
  const auto t = leggi_nome_temporaneo(parti.nome);
  if (!t || t->pid != ::getpid() || (t->avvio && *t->avvio != avvio_proprio())) return {};
  return parti.cartella + t->destinazione;
}

bool conferma_temporaneo(const std::string& temporaneo,
                         const std::function<bool(const std::vector<uint8_t>&)>& verifica) {
  const std::string destinazione = destinazione_temporaneo(temporaneo);
  if (destinazione.empty()) return false;
  return conferma(temporaneo, destinazione, verifica);
}

void rimuovi_temporanei_abbandonati(const std::string& cartella) { rimuovi_abbandonati(cartella, nullptr, 8); }

void imposta_scarico_su_disco_prova(std::function<bool(const std::string& temporaneo)> prova) {
  scarico_di_prova() = std::move(prova);
}

// --- text lines ---------------------------------------------------------------------------

std::optional<std::vector<std::string>> leggi_righe(const std::string& percorso) {
  const auto dati = leggi_file_intero(percorso);
  if (!dati) return std::nullopt;
  std::vector<std::string> righe;
  const size_t n = dati->size();
  size_t inizio = 0;
  size_t i = 0;
  while (i < n) {
    const uint8_t c = (*dati)[i];
    if (c == '\r' || c == '\n') {
      righe.emplace_back(reinterpret_cast<const char*>(dati->data() + inizio), i - inizio);
      i += (c == '\r' && i + 1 < n && (*dati)[i + 1] == '\n') ? 2 : 1;
      inizio = i;
    } else {
      ++i;
    }
  }
  if (inizio < n) righe.emplace_back(reinterpret_cast<const char*>(dati->data() + inizio), n - inizio);
  return righe;
}

bool scrivi_righe(const std::string& percorso, const std::vector<std::string>& righe) {
  std::string testo;
  for (const auto& riga : righe) {
    testo += riga;
    testo += "\r\n";
  }
  return scrivi_file_intero(percorso, testo);
}

// --- list reader --------------------------------------------------------------------------

LettoreCampi::LettoreCampi(std::string testo) : testo_(std::move(testo)) {}

std::optional<LettoreCampi> LettoreCampi::da_file(const std::string& percorso, size_t massimo) {
  const auto dati = leggi_file_intero(percorso, massimo);
  if (!dati) return std::nullopt;
  return LettoreCampi(std::string(dati->begin(), dati->end()));
}

void LettoreCampi::salta_vuoti() {
  while (pos_ < testo_.size() && (testo_[pos_] == ' ' || testo_[pos_] == '\t')) ++pos_;
}

bool LettoreCampi::a_fine_riga() const {
  return pos_ < testo_.size() && (testo_[pos_] == '\r' || testo_[pos_] == '\n');
}

void LettoreCampi::salta_fine_riga() {
  if (pos_ >= testo_.size()) return;
  if (testo_[pos_] == '\r') {
    ++pos_;
    if (pos_ < testo_.size() && testo_[pos_] == '\n') ++pos_;
  } else if (testo_[pos_] == '\n') {
    ++pos_;
  }
  inizio_riga_ = true;
}

// Moves to the first character of the next field; false at the end of the text.
bool LettoreCampi::inizio_campo() {
  for (;;) {
    salta_vuoti();
    if (pos_ >= testo_.size()) return false;
    if (a_fine_riga() && inizio_riga_) {
      salta_fine_riga();  // an empty line holds no field
      continue;
    }
    return true;
  }
}

// After a field: blanks, then one separator (a comma or a line end).
void LettoreCampi::salta_separatore() {
  salta_vuoti();
  if (pos_ >= testo_.size()) return;
  if (testo_[pos_] == ',') {
    ++pos_;
    inizio_riga_ = false;
  } else if (a_fine_riga()) {
    salta_fine_riga();
  }
}

std::string LettoreCampi::campo_tra_virgolette() {
  ++pos_;  // opening quote
  const size_t chiusura = testo_.find('"', pos_);
  const size_t fine = chiusura == std::string::npos ? testo_.size() : chiusura;
  std::string campo = testo_.substr(pos_, fine - pos_);
  pos_ = chiusura == std::string::npos ? testo_.size() : chiusura + 1;
  // Whatever stands between the closing quote and the separator is not part of a field.
  while (pos_ < testo_.size() && testo_[pos_] != ',' && !a_fine_riga()) ++pos_;
  return campo;
}

bool LettoreCampi::leggi(std::string& campo) {
  campo.clear();
  if (!inizio_campo()) return false;
  if (testo_[pos_] == '"') {
    campo = campo_tra_virgolette();
  } else {
    const size_t inizio = pos_;
    while (pos_ < testo_.size() && testo_[pos_] != ',' && !a_fine_riga()) ++pos_;
    size_t fine = pos_;
    while (fine > inizio && (testo_[fine - 1] == ' ' || testo_[fine - 1] == '\t')) --fine;
    campo = testo_.substr(inizio, fine - inizio);
  }
  salta_separatore();
  return true;
}

bool LettoreCampi::leggi(double& numero) {
  numero = 0;
  if (!inizio_campo()) return false;
  std::string campo;
  if (testo_[pos_] == '"') {
    campo = campo_tra_virgolette();
  } else {
    const size_t inizio = pos_;
    while (pos_ < testo_.size() && testo_[pos_] != ',' && testo_[pos_] != ' ' && testo_[pos_] != '\t' &&
           !a_fine_riga())
      ++pos_;
    campo = testo_.substr(inizio, pos_ - inizio);
  }
  numero = Val(campo);
  salta_separatore();
  return true;
}

bool LettoreCampi::leggi(int32_t& numero) {
  double valore = 0;
  const bool letto = leggi(valore);
  numero = CLng(valore);
  return letto;
}

bool LettoreCampi::leggi(int16_t& numero) {
  double valore = 0;
  const bool letto = leggi(valore);
  numero = CInt(valore);
  return letto;
}

bool LettoreCampi::fine() const {
  for (size_t i = pos_; i < testo_.size(); ++i) {
    const char c = testo_[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

std::string campo_scritto(const std::string& testo) {
  return "\"" + testo + "\"";
}
std::string campo_scritto(double numero) {
  return CStr(numero);
}

// --- directories --------------------------------------------------------------------------

namespace {

bool corrisponde_un_modello(const std::string& nome, const std::string& modello) {
  if (modello == "*" || modello == "*.*") return true;
  // Greedy matching with one backtrack point, letters already in upper case.
  size_t n = 0, m = 0, stella = std::string::npos, ripresa = 0;
  while (n < nome.size()) {
    if (m < modello.size() && (modello[m] == '?' || modello[m] == nome[n])) {
      ++n;
      ++m;
    } else if (m < modello.size() && modello[m] == '*') {
      stella = m++;
      ripresa = n;
    } else if (stella != std::string::npos) {
      m = stella + 1;
      n = ++ripresa;
    } else {
      return false;
    }
  }
  while (m < modello.size() && modello[m] == '*') ++m;
  return m == modello.size();
}

}  // namespace

bool nome_corrisponde(const std::string& nome, const std::string& modello) {
  const std::string maiuscolo = UCase(nome);
  for (const auto& parte : Split(UCase(modello), ";")) {
    const std::string singolo = Trim(parte);
    if (!singolo.empty() && corrisponde_un_modello(maiuscolo, singolo)) return true;
  }
  return false;
}

std::vector<std::string> elenca_file(const std::string& cartella, const std::string& modello) {
  std::vector<std::string> nomi;
  DIR* d = ::opendir(cartella.empty() ? "." : cartella.c_str());
  if (!d) return nomi;
  const int fd = ::dirfd(d);
  while (const dirent* voce = ::readdir(d)) {
    const std::string nome = voce->d_name;
    if (nome == "." || nome == "..") continue;
    struct stat info {};
    if (::fstatat(fd, voce->d_name, &info, 0) != 0 || S_ISDIR(info.st_mode)) continue;
    const std::string nome_programma = cp1252_da_utf8(nome);
    if (nome_corrisponde(nome_programma, modello)) nomi.push_back(nome_programma);
  }
  ::closedir(d);
  std::sort(nomi.begin(), nomi.end(), [](const std::string& a, const std::string& b) {
    const std::string ma = UCase(a), mb = UCase(b);
    return ma != mb ? ma < mb : a < b;
  });
  return nomi;
}

bool esiste_file(const std::string& percorso) {
  struct stat info {};
  return !percorso.empty() && ::stat(percorso.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool file_regolare(const std::string& percorso) {
  struct stat info {};
  return !percorso.empty() && ::stat(percorso.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool esiste_cartella(const std::string& percorso) {
  struct stat info {};
  return !percorso.empty() && ::stat(percorso.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool copia_file(const std::string& da, const std::string& a) {
  const auto dati = leggi_file_intero(da);
  return dati && scrivi_file_intero(a, *dati);
}

bool elimina_file(const std::string& percorso) {
  struct stat info {};
  if (percorso.empty() || ::lstat(percorso.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(percorso.c_str()) == 0;
}

long long dimensione_file(const std::string& percorso) {
  struct stat info {};
  if (percorso.empty() || ::stat(percorso.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

}  // namespace vardomix
