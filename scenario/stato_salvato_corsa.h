#pragma once
// The saved run state: the whole changing state of a run, written variable after variable into
// the slot's file "scenari\sim4<k>.dat" in one fixed order, so that a restored run goes on
// exactly where it was saved. One list of fields, in file order, serves both writing and
// reading; every field carries its width on disk:
//   8 bytes a Double, 4 bytes a Long (a Single where the variable is a real number), 2 bytes
//   an Integer; records field by field without gaps; fixed arrays element by element. A
//   variable held with fewer elements than the file has writes zeros for the rest and ignores
//   them on reading; one held in another type is converted to the field's width.
// Reserved fields are written as zeros and ignored on reading. Values that the layout leaves
// to their owner (a vehicle model's working values, a drawing state) are fields with a key:
// the owner binds its variable to the key once; until then the field is written as zeros and
// not read back. The file ends with three byte arrays, each preceded by its upper bound
// (a Long; −1 for an empty array).
//
// Without the three byte arrays the file is byte_stato_corsa_fissi bytes long.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vardomix {

inline constexpr size_t byte_stato_corsa_fissi = 247138;

// One field of the layout, for inspection (tests, owners looking for their keys).
struct descrizione_campo_stato_corsa {
  std::string nome;        // the variable, or the key of a value its owner keeps
  size_t larghezza = 0;    // bytes on disk (byte arrays: 4, their upper bound)
  bool collegato = true;   // false: an owner's value not bound yet (written as zeros)
  bool riservato = false;
  bool array_byte = false;
};
std::vector<descrizione_campo_stato_corsa> campi_stato_corsa();

// Every variable an owner has bound back to the value it had when it was first bound: an owner
// binds its variables at the start of its first run, before its models move them.
void riporta_variabili_collegate();

// Binds an owner's variable to the field with that key. False for an unknown key, a key of a
// named variable, or a type that cannot hold the field's width (an Integer in a wider field).
bool collega_campo_stato_corsa(std::string_view chiave, double& variabile);
bool collega_campo_stato_corsa(std::string_view chiave, float& variabile);
bool collega_campo_stato_corsa(std::string_view chiave, int32_t& variabile);
bool collega_campo_stato_corsa(std::string_view chiave, int16_t& variabile);

// A copy of the named variables of the layout as they stand, each in its own type (no field
// width, no rounding): calling the result puts them back. The fields named in `tranne`, the
// values owners keep under a key and the consist dialog's controls are not part of it.
std::function<void()> copia_variabili_stato_corsa(const std::set<std::string, std::less<>>& tranne);

// The bytes of the run state as it stands (the consist fields taken from the dialog's
// controls, the recording flag from the menu item zona_estrai).
std::vector<uint8_t> componi_stato_corsa();
// Whether bytes are a whole run state of this layout: the fixed part complete, each byte
// array's bound between −1 and the bytes that are left, nothing after the last array.
bool stato_corsa_valido(const std::vector<uint8_t>& dati);
// Applies a run state (the actions of the layout at their places: the recording menu items,
// the consist dialog's selections and their computation, the ALe 642 motor switch). False,
// and nothing changed, when the bytes are not a valid run state.
bool applica_stato_corsa(const std::vector<uint8_t>& dati);

// The slot files of the run state as it stands: the run state and, while a run recording
// exists, the recording's bytes (the recording is closed for the copy and goes on appending
// after it). completo is false when the recording could not be read.
struct file_stato_corsa {
  std::vector<uint8_t> stato;
  std::optional<std::vector<uint8_t>> registrazione;
  bool completo = true;
};
file_stato_corsa componi_file_stato_corsa();

// Writes the run state of slot slot_salvataggio ("scenari\sim4<k>.dat") and, while a run
// recording exists, the recording's copy "sim5<k>.dat" (without one an older copy is
// removed), both switched in as one save of the slot. False when the save could not be made
// (the slot's old files stay as they were).
bool salva_simulazione();
// Reads the run state of slot slot_salvataggio and applies it; then recomputes the consist,
// rebuilds the train-documents menu and the speed tables, puts the recording back (or
// discards the current one), clears richiesta_scenario_salvato and sets the three
// ripristino_salvataggio flags. A missing, cut-short or foreign file is refused with an
// information box: nothing is changed and false is returned; so is a run state that is not
// the one of the slot's save, and a recording copy that is not is treated as missing.
bool carica_simulazione();

// The native path of slot k's file "scenari\sim<n><k>.dat" (n = 1 … 6).
std::string file_slot(int n, int32_t slot);

}  // namespace vardomix
