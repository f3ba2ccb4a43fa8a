#pragma once
// A saved slot replaced whole or not at all. The slot's files keep their names and their
// bytes ("scenari\sim<n><k>.dat", n = 1 … 6); beside them a stamp "scenari\slot<k>.gen"
// names the save they belong to: a generation number and, for each of the six files, whether
// it is part of the save and then its length and checksum.
//
// A save first writes every new file as "<file>.nuovo", each flushed to disk; then it puts
// the new stamp in place with one rename (the moment the new save counts); then it renames
// the new files over the old ones. A save stopped before the stamp leaves the old slot as it
// was; one stopped after it is finished by the next look at the slot (ripara_slot). Reading
// refuses a slot whose files are not the ones its stamp names. A slot written before stamps
// existed has none and is read as it stands.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vardomix {

// Called with a running step number before each step of a save that touches the disk; tests
// end a save there (by throwing), as a kill between two files would.
inline std::function<void(int passo)> interruzione_salvataggio_slot;

class salvataggio_slot {
 public:
  explicit salvataggio_slot(int32_t slot) : slot_(slot) {}
  // File sim<n><k>.dat of the save gets these bytes.
  void metti(int n, std::vector<uint8_t> dati);
  // File sim<n><k>.dat is no part of the save: the old one is removed with the switch.
  void togli(int n);
  // Writes the save. Files neither given nor taken away stay as they are and keep their
  // place in the stamp. False when the save could not be made: the slot is then the old one
  // (a failure after the stamp is in place is finished or refused by ripara_slot).
  bool conferma();

 private:
  int32_t slot_;
  std::array<std::optional<std::vector<uint8_t>>, 7> nuovi_{};
  std::array<bool, 7> tolti_{};
};

// Finishes a save stopped after its stamp was in place (the new files renamed in place, a
// file the save took away removed) and removes what a save stopped before it left behind
// (new files, a new stamp, the temporary files of a whole-file write).
void ripara_slot(int32_t slot);
// Whether every file the slot's stamp names holds what the stamp says (true without stamp).
bool slot_coerente(int32_t slot);
// Whether these bytes are file sim<n><k>.dat of the slot's save (true without stamp).
bool file_coerente_con_slot(int32_t slot, int n, const std::vector<uint8_t>& dati);

}  // namespace vardomix
