// The sounds the default scenario plays at its events: the station chime ("din-don") heard
// before an announcement when the train stands at Prato Santa Lucia. Two struck bar tones a
// major third apart, each with the inharmonic partials of a tuned metal bar, a soft room tail
// and short fades at both ends.
//
// Usage: strumento_suoni_scenario <scenari folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "data/tools/comune/sintesi.h"

using namespace vardomix::sintesi;

namespace {

// One strike of a tuned bar: the fundamental and its bar partials (2.76, 5.40 × f), the upper
// ones dying away faster.
void rintocco(segnale& s, double inizio_s, double f, double ampiezza) {
  const int inizio = campioni(inizio_s);
  aggiungi_colpo(s, inizio, f, ampiezza, 0.9, false, 0.004);
  aggiungi_colpo(s, inizio, 2 * f, 0.18 * ampiezza, 0.45, false, 0.003);
  aggiungi_colpo(s, inizio, 2.76 * f, 0.22 * ampiezza, 0.25, false, 0.002);
  aggiungi_colpo(s, inizio, 5.40 * f, 0.08 * ampiezza, 0.08, false, 0.001);
}

segnale din_don() {
  segnale s(static_cast<size_t>(campioni(2.8)), 0.0);
  rintocco(s, 0.05, 659.26, 1.0);  // E5
  rintocco(s, 0.75, 523.25, 0.9);  // C5
  // A little room: two early echoes, low in level.
  segnale eco = s;
  for (const auto& [ritardo, livello] : {std::pair{0.031, 0.18}, std::pair{0.057, 0.10}}) {
    const size_t d = static_cast<size_t>(campioni(ritardo));
    for (size_t i = d; i < s.size(); ++i) eco[i] += livello * s[i - d];
  }
  normalizza(eco, 0.7);
  sfuma_estremi(eco, 0.01);
  return eco;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella scenari>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path file = std::filesystem::path(argv[1]) / "Prato_Vaiano_544_suono1.wav";
  if (!scrivi_wav(file, din_don())) {
    std::fprintf(stderr, "suoni_scenario: non scrivo %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}
