#pragma once
// The cab layout file, one format for every vehicle: the screen position of each desk element.
// Records of three fields read with the list-input rules (name, x, y; the name may stand in
// double quotes, commas and line ends both separate fields). x and y are signed pixels of the
// main window's drawing area (of the panel picture for the panel's elements). A record is
// stored under every key of the vehicle's table that its name contains, letters compared
// without case; a later record for an element overrides an earlier one; elements that no
// record names keep their positions; a record cut short by the end of the file is dropped.
//
// Each vehicle passes its own key table to leggi_file_cabina, as a run of parts tested one after
// the other: its own keys and the runs of keys that several desks share, in the vehicle's order.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace vardomix {

// How one key of a layout table stores a matching record.
enum class regola_chiave_cabina : uint8_t {
  posizione,   // x and y
  solo_x,      // x only ("finestra esterna")
  nome_breve,  // x and y, only when the whole name is at most 15 characters ("altri comandi")
  senza_parallelo,  // x and y, only when the name does not contain "parallelo" ("spia serie")
};

// One key of a layout table: a lower-case literal (code page 1252) and where it stores.
struct voce_cabina {
  const char* chiave;
  int32_t* x;
  int32_t* y;  // null with regola_chiave_cabina::solo_x
  regola_chiave_cabina regola = regola_chiave_cabina::posizione;
};

// A vehicle's key table: its parts in the order they are tested.
using tabella_cabina = std::initializer_list<std::span<const voce_cabina>>;

// Reads the layout file at the program path (backslashes below the program folder, or a native
// path) into the table's positions. False when there is no file (nothing is changed then).
bool leggi_file_cabina(const std::string& percorso, tabella_cabina tabella);

// Runs of keys that several desks test in the same order.
// The cab-signal desk, every vehicle: "rs chiave" … "rs spia 270".
extern const std::span<const voce_cabina> voci_cabina_rs;
// The four door buttons, left open/close then right open/close (E.646, ALe 642, TAF).
extern const std::span<const voce_cabina> voci_cabina_porte;
// "freno continuo" … "interruttore t2", the brake handles to the pantograph switches (ALe 642, TAF).
extern const std::span<const voce_cabina> voci_cabina_freni_comandi;

}  // namespace vardomix
