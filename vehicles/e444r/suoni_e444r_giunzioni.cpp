/*
 * Gives the shared point and joint players what is particular to this locomotive: the sound file
 * names, the wheel distances with their volume losses, and the fields of e444r in which each
 * player keeps its progress.
 */
#include "vehicles/e444r/suoni_e444r_giunzioni.h"

#include <array>

#include "sound/stato_sound.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// The wheelsets behind the first reach a joint 2.6, 9.0 and 11.6 m after it (8.5 and 11.1 for
// the second player), each a little quieter.
constexpr std::array<double, 5> ruote_1{0, 0, 2.6, 9.0, 11.6};
constexpr std::array<double, 5> ruote_2{0, 0, 2.6, 8.5, 11.1};
// Indexed by wheelset like the distances above: slot 1 is the first wheelset, with no delay and no
// loss, and slot 4 the last, 1400 quieter.
constexpr std::array<int32_t, 5> attenuazioni{0, 0, 400, 1000, 1400};

}  // namespace

// Number 2 and band 3 give \444r\suoni\444_scambi_2_3.wav; the leading backslash lets the name
// follow a folder path directly.
std::string e444r_file_scambi(int32_t numero, int32_t banda) {
  return "\\444r\\suoni\\444_scambi_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

std::string e444r_file_giunzioni(int32_t numero, int32_t banda) {
  return "\\444r\\suoni\\444_rotaie_giunzioni_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

void e444r_suoni_scambi() { suoni_scambi({e444r_file_scambi, e444r.scambio_da_suonare}); }

void e444r_suoni_giunzioni() {
  // Each player has its own state and buffer, so one joint can still sound while the next begins;
  // they share the file names and volume losses but not the wheel distances.
  suoni_giunzioni(e444r_file_giunzioni,
                  {e444r.giunzioni1_in_corso, e444r.giunzioni1_banda, e444r.ruote_giunzioni1, e444r.fine_giunzioni1,
                   e444r.frequenza_giunzioni1, buffer_giunzioni_1, 4, ruote_1, attenuazioni, 20},
                  {e444r.giunzioni2_in_corso, e444r.giunzioni2_banda, e444r.ruote_giunzioni2, e444r.fine_giunzioni2,
                   e444r.frequenza_giunzioni2, buffer_giunzioni_2, 4, ruote_2, attenuazioni, 20});
}

}  // namespace vardomix
