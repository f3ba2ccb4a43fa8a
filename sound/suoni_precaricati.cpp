/*
 * Keeps a list of ready buffers, each found by slot address, naming function, number and band.
 * precarica_suono fills it, carica_suono_precaricato hands an entry to its slot or falls back to
 * the file, and rilascia_suoni_precaricati empties it. List and slot hold the same buffer, so a
 * handed-over entry can be used again.
 */
#include "sound/suoni_precaricati.h"

#include <algorithm>

#include "frame/stato_frame.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"

namespace vardomix {

namespace {

struct suono_precaricato {
  // Only the address identifies the slot, so callers must pass the slot variable itself, not a
  // copy.
  const buffer_suono* slot;
  file_suono_numerato file;
  int32_t numero;
  int32_t banda;
  buffer_suono buffer;
};

std::vector<suono_precaricato>& precaricati() {
  static std::vector<suono_precaricato> elenco;
  return elenco;
}

// A null slot matches any slot. The pointer returned is valid only until the list next grows or is
// cleared.
const suono_precaricato* trova(const buffer_suono* slot, file_suono_numerato file, int32_t numero, int32_t banda) {
  for (const suono_precaricato& p : precaricati())
    if ((slot == nullptr || p.slot == slot) && p.file == file && p.numero == numero && p.banda == banda) return &p;
  return nullptr;
}

bool precaricato(const buffer_suono& b) {
  if (!b) return false;
  for (const suono_precaricato& p : precaricati())
    if (p.buffer == b) return true;
  return false;
}

}  // namespace

void precarica_suono(const buffer_suono& slot, file_suono_numerato file, int32_t numero, int32_t banda) {
  if (trova(&slot, file, numero, banda) != nullptr) return;
  buffer_suono b;
  // Another slot's copy of the same file lends its samples.
  if (const suono_precaricato* altro = trova(nullptr, file, numero, banda); altro != nullptr && dispositivo_suono)
    b = dispositivo_suono->DuplicateSoundBuffer(altro->buffer);
  else
    b = crea_buffer_se_presente(percorso_programma + file(numero, banda));
  // A failed load is not stored, so the later request goes to the file.
  if (b) precaricati().push_back({&slot, file, numero, banda, std::move(b)});
}

void carica_suono_precaricato(buffer_suono& slot, file_suono_numerato file, int32_t numero, int32_t banda) {
  const suono_precaricato* p = trova(&slot, file, numero, banda);
  if (p == nullptr) {
    carica_suono(slot, percorso_programma + file(numero, banda), 0);
    return;
  }
  // A buffer let go by its slot falls silent; one kept here would play on.
  if (precaricato(slot)) slot->Stop();
  const buffer_suono& b = p->buffer;
  // An earlier use may have left the buffer playing, faded or retuned, so everything is reset.
  b->Stop();
  b->SetCurrentPosition(0);
  b->SetVolume(DSBVOLUME_MAX);
  b->SetPan(DSBPAN_CENTER);
  b->SetFrequency(DSBFREQUENCY_ORIGINAL);
  slot = b;
}

// Needed before preloading for another vehicle: the key does not include it, so old running noises
// would still match.
void rilascia_suoni_precaricati() { precaricati().clear(); }

std::vector<int32_t> numeri_segni_linea(int32_t codice) {
  std::vector<int32_t> numeri;
  // Marks numbered 3, 0, 5, 3 give 3, 5.
  for (const tipo_segmento& s : segmenti_linea)
    for (const tipo_oggetto& o : s.oggetti)
      if (o.codice == codice && o.parametri[1] != 0 &&
          std::find(numeri.begin(), numeri.end(), o.parametri[1]) == numeri.end())
        numeri.push_back(o.parametri[1]);
  return numeri;
}

}  // namespace vardomix
