#include "vehicles/taf/suoni_taf_giunzioni.h"

#include <array>

#include "sound/stato_sound.h"
#include "vehicles/comune/suoni_binario.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// The bogie's second axle and the next bogie's two reach a joint 2.55, 17.7 and 20.25 m after
// the first.
constexpr std::array<double, 5> distanze_colpi{0, 0, 2.55, 17.7, 20.25};
// How much quieter clicks 2…4 are, by player.
constexpr std::array<int32_t, 5> attenuazioni_1{0, 0, 300, 1600, 1700};
constexpr std::array<int32_t, 5> attenuazioni_2{0, 0, 400, 1000, 1400};

}  // namespace

std::string taf_file_scambi(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_scambi_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

std::string taf_file_giunzioni(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_rotaie_giunzioni_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

void taf_suoni_scambi() { suoni_scambi({taf_file_scambi, stato_taf.scambio_da_suonare}); }

void taf_suoni_giunzioni() {
  tipo_taf& t = stato_taf;
  suoni_giunzioni(taf_file_giunzioni,
                  {t.giunzioni_1_attive, t.giunzioni_1_continue, t.colpi_giunzioni_1, t.fine_giunzioni_1,
                   t.frequenza_giunzioni_1, buffer_giunzioni_1, 4, distanze_colpi, attenuazioni_1, 20},
                  {t.giunzioni_2_attive, t.giunzioni_2_continue, t.colpi_giunzioni_2, t.fine_giunzioni_2,
                   t.frequenza_giunzioni_2, buffer_giunzioni_2, 4, distanze_colpi, attenuazioni_2, 30});
}

}  // namespace vardomix
