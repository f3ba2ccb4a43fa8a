// The E.646's handle-stage clicks: the master controller's speed-mode selector is a small
// ratchet on the handle's hub; each stage sounds its detent. Stage 1 is a single soft click,
// stage 2 (and 4) a double click, stage 3 a triple click on a slightly higher pawl, each a
// short burst of the steel pawl on its teeth with the hub's ring under it. 22,050 Hz, 16 bit,
// mono, 0.15–0.3 s.
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/tools/comune/sintesi.h"

namespace {

using namespace vardomix::sintesi;

// One detent of the pawl: a bright tick with the hub ringing under it.
void dente(segnale& s, double t, double forza, double tono, uint64_t seme) {
  const int a = campioni(t);
  aggiungi_colpo(s, a, 2350 * tono, 0.5 * forza, 0.006, false, 0.0002);
  aggiungi_colpo(s, a, 4100 * tono, 0.35 * forza, 0.004, false, 0.0001, 0.9);
  aggiungi_colpo(s, a, 6900 * tono, 0.15 * forza, 0.002, false, 0.0001, 1.7);
  aggiungi_colpo(s, a, 610 * tono, 0.3 * forza, 0.025, false, 0.0006);
  aggiungi_soffio(s, a, 0.4 * forza, 0.0015, 5200 * tono, 0.8, seme, false, 0.0001);
}

segnale cricchetto(int denti, double passo, double tono, uint64_t seme) {
  segnale s(static_cast<size_t>(campioni(0.12 + denti * passo)));
  for (int i = 0; i < denti; ++i) dente(s, 0.004 + i * passo, i == denti - 1 ? 1.0 : 0.75, tono, seme + i);
  sfuma_estremi(s);
  normalizza(s, 0.55);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <cartella del programma>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path suoni = std::filesystem::path(argv[1]) / "646" / "suoni";
  int errori = 0;
  scrivi_wav_del_set(suoni / "646_roncola_r1.wav", cricchetto(1, 0.0, 1.0, 6461), errori);
  scrivi_wav_del_set(suoni / "646_roncola_r2.wav", cricchetto(2, 0.045, 1.0, 6462), errori);
  scrivi_wav_del_set(suoni / "646_roncola_r3.wav", cricchetto(3, 0.04, 1.08, 6463), errori);
  return errori == 0 ? 0 : 1;
}
