/*
 * Replaces a group of slot files as one save, using a stamp file as the switch between the old
 * save and the new. A caller collects bytes and removals in salvataggio_slot; conferma then
 * repairs the slot, builds the new stamp, writes the new files under temporary names, renames the
 * stamp and last renames the files. After a stop between these steps the stamp on disk tells
 * ripara_slot which temporary files to keep and which to delete. slot_coerente and
 * file_coerente_con_slot judge files by the same stamp, so they are meant to follow ripara_slot.
 */
#include "scenario/scrittura_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "scenario/stato_salvato_corsa.h"

namespace vardomix {

namespace {

constexpr char firma_timbro[8] = {'V', 'D', 'X', 'S', 'L', 'O', 'T', '\1'};
constexpr size_t byte_voce_timbro = 1 + 8 + 4;
// 8 signature bytes, 4 of generation, 6 entries of 13 bytes and a 4-byte checksum make 94;
// leggi_timbro takes no other length as whole.
constexpr size_t byte_timbro = sizeof firma_timbro + 4 + 6 * byte_voce_timbro + 4;
const char* const suffisso_nuovo = ".nuovo";

// voce_ignota is the default and matches no file, so an entry that was never filled in leads to
// refusal and not to acceptance.
enum stato_voce : uint8_t { voce_ignota = 0, voce_presente = 1, voce_assente = 2 };

struct voce_timbro {
  uint8_t stato = voce_ignota;
  uint64_t lunghezza = 0;
  uint32_t somma = 0;
};

struct timbro {
  uint32_t generazione = 0;
  std::array<voce_timbro, 7> voci{};  // files 1 … 6
};

// CRC-32 (the polynomial of zip and PNG): enough to tell one save's file from another's.
uint32_t somma_di(const uint8_t* p, size_t n) {
  // Built once on the first call. Entry k holds the result of eight shift steps on the byte k, so
  // the loop below handles a whole byte with one lookup. With no bytes the sum is 0, since the two
  // inversions cancel.
  static const std::array<uint32_t, 256> tabella = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = tabella[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

voce_timbro voce_di(const std::vector<uint8_t>& dati) {
  return {voce_presente, dati.size(), somma_di(dati.data(), dati.size())};
}

std::string cartella_scenari() { return percorso_nativo(percorso_programma + "\\scenari"); }
std::string file_timbro(int32_t slot) {
  return percorso_nativo(percorso_programma + "\\scenari\\slot" + std::to_string(slot) + ".gen");
}

// Lowest byte first, whatever the machine's own order: the value 258 in 4 bytes becomes 2, 1, 0,
// 0. estrai reads the same order.
void aggiungi(std::vector<uint8_t>& b, uint64_t v, int byte) {
  for (int k = 0; k < byte; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}
// Moves pos past the bytes read and does not check the end of b, so the caller has to have checked
// the length.
uint64_t estrai(const std::vector<uint8_t>& b, size_t& pos, int byte) {
  uint64_t v = 0;
  for (int k = 0; k < byte; ++k) v |= static_cast<uint64_t>(b[pos + size_t(k)]) << (8 * k);
  pos += size_t(byte);
  return v;
}

std::vector<uint8_t> byte_di(const timbro& t) {
  std::vector<uint8_t> b(firma_timbro, firma_timbro + sizeof firma_timbro);
  aggiungi(b, t.generazione, 4);
  for (int n = 1; n <= 6; ++n) {
    const voce_timbro& v = t.voci[size_t(n)];
    aggiungi(b, v.stato, 1);
    aggiungi(b, v.lunghezza, 8);
    aggiungi(b, v.somma, 4);
  }
  // The checksum covers all that precedes it, so it has to be appended last.
  aggiungi(b, somma_di(b.data(), b.size()), 4);
  return b;
}

// The slot's stamp; nullopt when there is none. A stamp that is not whole names no file (so
// no file matches it and the slot is refused).
std::optional<timbro> leggi_timbro(int32_t slot) {
  const std::string percorso = file_timbro(slot);
  if (!esiste_file(percorso)) return std::nullopt;
  timbro t;
  const auto b = leggi_file_intero(percorso, 4096);
  if (!b || b->size() != byte_timbro || std::memcmp(b->data(), firma_timbro, sizeof firma_timbro) != 0) return t;
  // estrai needs a position it can change; 94 − 4 = 90 is where the stored checksum begins.
  size_t fine = byte_timbro - 4;
  if (estrai(*b, fine, 4) != somma_di(b->data(), byte_timbro - 4)) return t;
  size_t pos = sizeof firma_timbro;
  t.generazione = static_cast<uint32_t>(estrai(*b, pos, 4));
  for (int n = 1; n <= 6; ++n) {
    voce_timbro& v = t.voci[size_t(n)];
    v.stato = static_cast<uint8_t>(estrai(*b, pos, 1));
    v.lunghezza = estrai(*b, pos, 8);
    v.somma = static_cast<uint32_t>(estrai(*b, pos, 4));
  }
  return t;
}

struct descrittore {
  int fd = -1;
  ~descrittore() {
    if (fd >= 0) ::close(fd);
  }
};

// Writes a file whole and flushes it to disk before it is closed.
bool scrivi_su_disco(const std::string& percorso, const std::vector<uint8_t>& dati) {
  struct stat info {};
  if (::lstat(percorso.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
  descrittore d;
  d.fd = ::open(percorso.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (d.fd < 0) return false;
  const uint8_t* p = dati.data();
  size_t resto = dati.size();
  while (resto > 0) {
    // An interrupted write has written nothing and is repeated; a short write goes on from where
    // it stopped.
    const ssize_t scritti = ::write(d.fd, p, resto);
    if (scritti < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += scritti;
    resto -= static_cast<size_t>(scritti);
  }
  if (::fsync(d.fd) != 0) return false;
  const int fd = d.fd;
  // The destructor must not close the descriptor a second time; closing it here lets a failed
  // close count as a failed write.
  d.fd = -1;
  return ::close(fd) == 0;
}

// The renames of a folder reach the disk.
void sincronizza_cartella(const std::string& cartella) {
  descrittore d;
  d.fd = ::open(cartella.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d.fd >= 0) ::fsync(d.fd);
}

bool rinomina(const std::string& da, const std::string& a) { return ::rename(da.c_str(), a.c_str()) == 0; }

void passo(int& n) {
  // The hook may throw: conferma then leaves without annulla, and the temporary files stay as
  // after a kill.
  if (interruzione_salvataggio_slot) interruzione_salvataggio_slot(n);
  ++n;
}

bool corrisponde(const voce_timbro& v, const std::vector<uint8_t>& dati) {
  return v.stato == voce_presente && v.lunghezza == dati.size() && v.somma == somma_di(dati.data(), dati.size());
}

// The largest slot file read back for its checksum (the run state with its pictures, the
// geometry of the longest route).
constexpr size_t massimo_file_slot = size_t(1) << 30;

}  // namespace

void salvataggio_slot::metti(int n, std::vector<uint8_t> dati) {
  if (n < 1 || n > 6) return;
  nuovi_[size_t(n)] = std::move(dati);
  tolti_[size_t(n)] = false;
}

void salvataggio_slot::togli(int n) {
  if (n < 1 || n > 6) return;
  nuovi_[size_t(n)].reset();
  tolti_[size_t(n)] = true;
}

bool salvataggio_slot::conferma() {
  if (slot_ < 0 || slot_ > 2) return false;
  // An unfinished earlier save is settled first, otherwise its temporary files would be
  // overwritten and the stamp read next could name files not yet in place.
  ripara_slot(slot_);
  const std::string cartella = cartella_scenari();
  const std::optional<timbro> vecchio = leggi_timbro(slot_);

  timbro nuovo;
  nuovo.generazione = vecchio ? vecchio->generazione + 1 : 1;
  for (int n = 1; n <= 6; ++n) {
    const size_t i = size_t(n);
    if (nuovi_[i]) {
      nuovo.voci[i] = voce_di(*nuovi_[i]);
    } else if (tolti_[i]) {
      nuovo.voci[i].stato = voce_assente;
    } else if (vecchio) {
      nuovo.voci[i] = vecchio->voci[i];
    } else {
      // A slot from before stamps: its file is taken as it stands.
      const auto dati = leggi_file_intero(file_slot(n, slot_), massimo_file_slot);
      if (dati)
        nuovo.voci[i] = voce_di(*dati);
      else
        nuovo.voci[i].stato = voce_assente;
    }
  }

  int n_passo = 0;
  // Usable until the stamp is renamed. From then on the stamp names the new files, and deleting
  // them would leave a slot that no longer matches.
  auto annulla = [&] {
    for (int n = 1; n <= 6; ++n) ::unlink((file_slot(n, slot_) + suffisso_nuovo).c_str());
    ::unlink((file_timbro(slot_) + suffisso_nuovo).c_str());
    return false;
  };

  // 1. The new files beside the old ones, each on disk before anything is switched.
  for (int n = 1; n <= 6; ++n) {
    if (!nuovi_[size_t(n)]) continue;
    passo(n_passo);
    if (!scrivi_su_disco(file_slot(n, slot_) + suffisso_nuovo, *nuovi_[size_t(n)])) return annulla();
  }
  // 2. The stamp: from its rename on the new save is the slot's.
  passo(n_passo);
  if (!scrivi_su_disco(file_timbro(slot_) + suffisso_nuovo, byte_di(nuovo))) return annulla();
  passo(n_passo);
  if (!rinomina(file_timbro(slot_) + suffisso_nuovo, file_timbro(slot_))) return annulla();
  sincronizza_cartella(cartella);
  // 3. The new files in place of the old.
  bool riuscito = true;
  for (int n = 1; n <= 6; ++n) {
    const std::string destinazione = file_slot(n, slot_);
    if (nuovi_[size_t(n)]) {
      passo(n_passo);
      // The rename stands before && so that it is tried even after an earlier one failed. When
      // files 1 to 4 and 6 are given and an existing 5 is removed, steps 0 to 4 write the files, 5
      // and 6 handle the stamp, and 7 to 12 switch the files.
      riuscito = rinomina(destinazione + suffisso_nuovo, destinazione) && riuscito;
    } else if (tolti_[size_t(n)] && esiste_file(destinazione)) {
      passo(n_passo);
      riuscito = elimina_file(destinazione) && riuscito;
    }
  }
  sincronizza_cartella(cartella);
  return riuscito;
}

void ripara_slot(int32_t slot) {
  if (slot < 0 || slot > 2) return;
  const std::string cartella = cartella_scenari();
  // A stamp still under its temporary name never took effect, so it goes before the files are
  // compared with the stamp in force.
  bool cambiato = elimina_file(file_timbro(slot) + suffisso_nuovo);
  const std::optional<timbro> t = leggi_timbro(slot);
  for (int n = 1; n <= 6; ++n) {
    const std::string destinazione = file_slot(n, slot);
    const std::string nuovo = destinazione + suffisso_nuovo;
    const voce_timbro v = t ? t->voci[size_t(n)] : voce_timbro{};
    if (esiste_file(nuovo)) {
      const auto dati = leggi_file_intero(nuovo, massimo_file_slot);
      // The stamp names this very file: the save that wrote it counts, and is finished.
      if (t && dati && corrisponde(v, *dati) && rinomina(nuovo, destinazione))
        cambiato = true;
      else
        cambiato = elimina_file(nuovo) || cambiato;
    }
    if (t && v.stato == voce_assente && esiste_file(destinazione)) cambiato = elimina_file(destinazione) || cambiato;
  }
  // Temporary files of a whole-file write stopped half way (the way slots were written before).
  for (int n = 1; n <= 6; ++n) {
    const std::string modello = ".sim" + std::to_string(n) + std::to_string(slot) + ".dat.tmp-*";
    for (const std::string& nome : elenca_file(cartella, modello))
      cambiato = elimina_file(cartella + "/" + nome) || cambiato;
  }
  if (cambiato) sincronizza_cartella(cartella);
}

bool slot_coerente(int32_t slot) {
  const std::optional<timbro> t = leggi_timbro(slot);
  if (!t) return true;
  for (int n = 1; n <= 6; ++n) {
    const voce_timbro& v = t->voci[size_t(n)];
    if (v.stato == voce_assente) continue;
    const std::string percorso = file_slot(n, slot);
    // The length test comes first and spares reading and summing a file of the wrong size.
    if (v.stato != voce_presente || dimensione_file(percorso) != static_cast<long long>(v.lunghezza)) return false;
    const auto dati = leggi_file_intero(percorso, massimo_file_slot);
    if (!dati || !corrisponde(v, *dati)) return false;
  }
  return true;
}

// Checks bytes the caller has already read, so what is checked is exactly what the caller goes on
// to use.
bool file_coerente_con_slot(int32_t slot, int n, const std::vector<uint8_t>& dati) {
  if (n < 1 || n > 6) return false;
  const std::optional<timbro> t = leggi_timbro(slot);
  return !t || corrisponde(t->voci[size_t(n)], dati);
}

}  // namespace vardomix
