/*
 * Supplies the E.646's part of the points and rail joint sounds: file names, axle spacing,
 * attenuations and its own state, all handed to the shared track routines that do the work.
 * Preloading and playing use the same two name builders, so both refer to the same files.
 */
#include <array>
#include <string>

#include "sound/stato_sound.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

namespace vardomix {

namespace {

// Player 1 hears the locomotive's five following axles, player 2 three; each a little quieter.
constexpr std::array<double, 7> distanze_1{0, 0, 2.85, 5.2, 8.05, 10.4, 13.25};
// The index is the axle, with entry 0 unused and entry 1 the leading axle at distance 0 and full
// volume. The 6 and 4 passed below match the last filled entries, so a changed table needs its
// number changed too.
constexpr std::array<int32_t, 7> attenuazioni_1{0, 0, 300, 700, 1100, 1500, 2000};
constexpr std::array<double, 7> distanze_2{0, 0, 2.6, 8.5, 11.1, 0, 0};
constexpr std::array<int32_t, 7> attenuazioni_2{0, 0, 400, 1000, 1400, 0, 0};
// The E.646 queues the marks of a cell's first 15 objects only.
constexpr size_t oggetti_per_cella = 15;

// For example, 2 and 3 give \646\suoni\646_scambi_2_3.wav, without the program folder in front.
std::string file_scambi(int32_t n, int32_t banda) {
  return "\\646\\suoni\\646_scambi_" + std::to_string(n) + "_" + std::to_string(banda) + ".wav";
}
std::string file_giunzioni(int32_t n, int32_t banda) {
  return "\\646\\suoni\\646_rotaie_giunzioni_" + std::to_string(n) + "_" + std::to_string(banda) + ".wav";
}

}  // namespace

void e646_precarica_suoni_giunzioni() { precarica_suoni_scambi_giunzioni(file_scambi, file_giunzioni); }

void e646_suoni_scambi() { suoni_scambi({file_scambi, suoni_e646.scambio_da_suonare, oggetti_per_cella}); }

void e646_suoni_giunzioni() {
  tipo_suoni_e646& m = suoni_e646;
  suoni_giunzioni(file_giunzioni,
                  {m.giunzioni1_attiva, m.giunzioni1_fascia, m.giunzioni1_assi, m.giunzioni1_fine,
                   m.giunzioni1_frequenza, buffer_giunzioni_1, 6, distanze_1, attenuazioni_1, 22},
                  {m.giunzioni2_attiva, m.giunzioni2_fascia, m.giunzioni2_assi, m.giunzioni2_fine,
                   m.giunzioni2_frequenza, buffer_giunzioni_2, 4, distanze_2, attenuazioni_2, 20});
}

}  // namespace vardomix
