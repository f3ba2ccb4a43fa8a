// Cost of the mixer: 32 looping voices (mono and stereo, 8 and 16 bits, 11.025 to 44.1 kHz)
// whose frequency and volume change at every 20 ms frame, as the rolling noise and the
// motor sounds do. One iteration renders one second of 44.1 kHz stereo output, so the
// counter "quota_core_%" is the share of one core the mixer takes while the program runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/directsound.h"

using namespace vardomix;

namespace {

constexpr int VOCI = 32;
constexpr int FRAMES_PER_QUADRO = FREQUENZA_MISCELATORE / 50;  // 20 ms

struct Banco {
  std::shared_ptr<DirectSound> ds;
  std::vector<std::shared_ptr<BufferSuono>> voci;
  std::vector<int32_t> base;
  std::vector<int16_t> uscita = std::vector<int16_t>(size_t(FRAMES_PER_QUADRO) * 2);

  Banco() {
    suono_modalita_offline(true);
    ds = DirectSoundCreate();
    const int frequenze[] = {11025, 22050, 44100, 32000};
    for (int v = 0; v < VOCI; ++v) {
      WAVEFORMATEX f;
      f.nChannels = int16_t(1 + (v % 3 == 0));
      f.wBitsPerSample = int16_t(v % 4 == 1 ? 8 : 16);
      f.nSamplesPerSec = frequenze[v % 4];
      f.nBlockAlign = int16_t(f.nChannels * f.wBitsPerSample / 8);
      const int frames = f.nSamplesPerSec * 2;  // two seconds
      auto b = ds->CreateSoundBuffer(f, frames * f.nBlockAlign);
      std::vector<uint8_t> byte(size_t(frames) * size_t(f.nBlockAlign));
      for (int i = 0; i < frames * f.nChannels; ++i) {
        const double s = 0.2 * std::sin(2 * 3.14159265 * (100.0 + 37.0 * v) * (i / f.nChannels) /
                                        f.nSamplesPerSec);
        if (f.wBitsPerSample == 8) {
          byte[size_t(i)] = uint8_t(128 + std::lround(127 * s));
        } else {
          const auto q = uint16_t(int16_t(std::lround(32767 * s)));
          byte[size_t(i) * 2] = uint8_t(q);
          byte[size_t(i) * 2 + 1] = uint8_t(q >> 8);
        }
      }
      b->WriteBuffer(0, int32_t(byte.size()), byte.data());
      b->SetVolume(-600 - 20 * v);
      b->Play(DSBPLAY_LOOPING);
      base.push_back(f.nSamplesPerSec);
      voci.push_back(std::move(b));
    }
  }
};

void BM_Miscelatore32VociUnSecondo(benchmark::State& stato) {
  Banco banco;
  int quadro = 0;
  const auto inizio = std::chrono::steady_clock::now();
  for (auto _ : stato) {
    for (int q = 0; q < 50; ++q, ++quadro) {
      for (int v = 0; v < VOCI; ++v) {
        const double variazione = 0.8 + 0.4 * (0.5 + 0.5 * std::sin(0.05 * quadro + v));
        banco.voci[size_t(v)]->SetFrequency(int32_t(banco.base[size_t(v)] * variazione));
        banco.voci[size_t(v)]->SetVolume(-600 - ((quadro + v) % 40) * 10);
      }
      suono_render_offline(banco.uscita.data(), FRAMES_PER_QUADRO);
      benchmark::DoNotOptimize(banco.uscita.data());
    }
  }
  // Seconds of work per second of sound, as a percentage.
  const double secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  stato.counters["quota_core_%"] = 100.0 * secondi / double(stato.iterations());
}
BENCHMARK(BM_Miscelatore32VociUnSecondo)->Unit(benchmark::kMillisecond);

// The cost of the calls the program makes on every frame, for comparison.
void BM_ChiamateBufferPerQuadro(benchmark::State& stato) {
  Banco banco;
  int32_t play = 0, write = 0;
  for (auto _ : stato) {
    for (auto& b : banco.voci) {
      b->SetFrequency(30000);
      b->SetVolume(-1000);
      b->GetCurrentPosition(play, write);
      benchmark::DoNotOptimize(b->GetStatus());
    }
  }
  benchmark::DoNotOptimize(play + write);
}
BENCHMARK(BM_ChiamateBufferPerQuadro);

}  // namespace

BENCHMARK_MAIN();
