#pragma once
// Start-up defaults and the built-in tables of the scene drawers (nothing here is read from
// a file): perspective rows, track-bed outline rows, mountain shapes, vertex counts, fog
// profiles, projection constants, the run flags, the information-row switches and the start
// state of the menus, with the physical-desk mode off.
#include <array>
#include <cstdint>

namespace vardomix {

// Runs once at start-up, after the preferences have been applied and before the train
// configuration is initialised.
void inizializza_valori_avvio();

// The perspective rows as built in: distances (dm) of rows 0…84, then their screen rows.
extern const std::array<int16_t, 170> righe_prospettiva;

}  // namespace vardomix
