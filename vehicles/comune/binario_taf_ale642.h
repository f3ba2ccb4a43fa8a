#pragma once
// The points and rail-joint sounds of the TAF, which the ALe 642 plays as they are: the same
// recordings, the same axles behind the first (the bogie's second 2.55 m, the next bogie's
// two 17.7 m and 20.25 m after it), the same click levels and cut-offs.
#include <array>
#include <cstdint>
#include <string>

namespace vardomix::binario_taf_ale642 {

// "\Taf\suoni\Taf_scambi_<n>_<band>.wav" and "\Taf\suoni\Taf_rotaie_giunzioni_<n>_<band>.wav"
// below the program folder (band 0: the single click).
inline std::string file_scambi(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_scambi_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}
inline std::string file_giunzioni(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_rotaie_giunzioni_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

inline constexpr std::array<double, 5> distanze_assi{0, 0, 2.55, 17.7, 20.25};
// How much quieter axles 2…4 click, 1/100 dB, and where the clicks are cut off, m after the
// first: the first player, then the second.
inline constexpr std::array<int32_t, 5> attenuazioni_1{0, 0, 300, 1600, 1700};
inline constexpr std::array<int32_t, 5> attenuazioni_2{0, 0, 400, 1000, 1400};
inline constexpr double taglio_1 = 20, taglio_2 = 30;

}  // namespace vardomix::binario_taf_ale642
