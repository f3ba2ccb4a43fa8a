// Measures a recording of the sound server's monitor (raw 16-bit little-endian stereo at
// 44,100 Hz, as parec writes it) for the sound window test. Positions are byte offsets into the
// file, as the test reads them from the file's size while it records.
//
// Usage: analisi_suono tromba <file> <byte>
//          the level (dBFS RMS of both channels) of the second before <byte>, and the loudest
//          second that starts within the second after it (a held key acts a frame and a sound
//          buffer later, a little more on a busy machine): "<before> <after>"
//        analisi_suono silenzio <file> <from byte> <to byte>
//          the level of the stretch and its longest run of digital silence (both channels
//          exactly 0) in ms: "<dBFS> <ms>"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int frequenza = 44100;
constexpr int byte_per_campione = 4;  // two channels of 16 bits

std::vector<int16_t> leggi(const char* percorso) {
  std::ifstream f(percorso, std::ios::binary);
  const std::string dati((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<int16_t> campioni(dati.size() / 2);
  for (size_t i = 0; i < campioni.size(); ++i)
    campioni[i] = int16_t(uint16_t(uint8_t(dati[2 * i])) | uint16_t(uint8_t(dati[2 * i + 1])) << 8);
  return campioni;
}

// dBFS RMS of the stereo frames [da, a); -200 for a stretch of silence.
double livello(const std::vector<int16_t>& c, long da, long a) {
  double somma = 0;
  for (long i = 2 * da; i < 2 * a; ++i) somma += double(c[size_t(i)]) * c[size_t(i)];
  const double rms = std::sqrt(somma / double(2 * (a - da))) / 32768.0;
  return rms > 0 ? 20 * std::log10(rms) : -200;
}

int uso() {
  std::fprintf(stderr, "usage: analisi_suono tromba <file> <byte> | silenzio <file> <from byte> <to byte>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return uso();
  const std::string modo = argv[1];
  const std::vector<int16_t> c = leggi(argv[2]);
  const long frame = long(c.size() / 2);
  const long inizio = std::atol(argv[3]) / byte_per_campione;
  if (modo == "tromba" && argc == 4) {
    if (inizio < frequenza || inizio + 2 * frequenza > frame) {
      std::fprintf(stderr,
                   "analisi_suono: the recording does not hold a second before and two after byte %s\n",
                   argv[3]);
      return 1;
    }
    double massimo = -200;
    for (long da = inizio; da <= inizio + frequenza; da += frequenza / 100)
      massimo = std::max(massimo, livello(c, da, da + frequenza));
    std::printf("%.1f %.1f\n", livello(c, inizio - frequenza, inizio), massimo);
    return 0;
  }
  if (modo == "silenzio" && argc == 5) {
    const long fine = std::atol(argv[4]) / byte_per_campione;
    if (inizio < 0 || fine > frame || fine <= inizio) {
      std::fprintf(stderr, "analisi_suono: bytes %s to %s are not in the recording\n", argv[3], argv[4]);
      return 1;
    }
    long serie = 0, piu_lunga = 0;
    for (long i = inizio; i < fine; ++i) {
      serie = c[size_t(2 * i)] == 0 && c[size_t(2 * i + 1)] == 0 ? serie + 1 : 0;
      piu_lunga = std::max(piu_lunga, serie);
    }
    std::printf("%.1f %.1f\n", livello(c, inizio, fine), 1000.0 * double(piu_lunga) / frequenza);
    return 0;
  }
  return uso();
}
