#include <array>
#include <string>

#include "sound/stato_sound.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/comune/suoni_binario.h"

// Points and rail joints of the ALe 642, played from the TAF's recordings: marks queued half a
// section ahead, points by speed band, joints by band or axle by axle below the section's speed.
namespace vardomix {

namespace {

// The axles behind the cab reach a joint 2.55 m, 17.7 m and 20.25 m after the first.
constexpr std::array<double, 5> distanze_assi{0, 0, 2.55, 17.7, 17.7 + 2.55};
// How much quieter the following axles click, by player.
constexpr std::array<int32_t, 5> attenuazioni_1{0, 0, 300, 1600, 1700};
constexpr std::array<int32_t, 5> attenuazioni_2{0, 0, 400, 1000, 1400};

}  // namespace

std::string ale642_file_scambi(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_scambi_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

std::string ale642_file_giunzioni(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_rotaie_giunzioni_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

void ale642_suoni_scambi() { suoni_scambi({ale642_file_scambi, stato_ale642.scambio_da_suonare}); }

void ale642_suoni_giunzioni() {
  tipo_ale642& a = stato_ale642;
  suoni_giunzioni(ale642_file_giunzioni,
                  {a.giunzioni1_attiva, a.giunzioni1_registrazione, a.giunzioni1_assi, a.giunzioni1_fine,
                   a.giunzioni1_frequenza, buffer_giunzioni_1, 4, distanze_assi, attenuazioni_1, 20},
                  {a.giunzioni2_attiva, a.giunzioni2_registrazione, a.giunzioni2_assi, a.giunzioni2_fine,
                   a.giunzioni2_frequenza, buffer_giunzioni_2, 4, distanze_assi, attenuazioni_2, 30});
}

}  // namespace vardomix
