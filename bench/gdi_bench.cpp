// Cost of the drawing layer in one frame of the scene: 3,000 small filled polygons, 100
// masked sprites (mask MERGEPAINT, picture SRCAND, 40 x 40) and 50 texts on the 803 x 602
// window surface. Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/caratteri.h"
#include "platform/eventi.h"
#include "platform/gdi.h"

using namespace vardomix;

namespace {

constexpr int larghezza = 803;
constexpr int altezza = 602;

// A fixed pseudo-random sequence, so every run draws the same frame.
struct Sequenza {
  // The product wraps modulo 2^32, and the low 8 bits are dropped because they repeat soonest in
  // such a generator. n must be positive; results run from 0 to n - 1.
  uint32_t stato = 12345;
  int prossimo(int n) {
    stato = stato * 1664525u + 1013904223u;
    return int((stato >> 8) % uint32_t(n));
  }
};

struct Scena {
  Superficie tela{larghezza, altezza, RGB(90, 120, 160)};
  Superficie sprite{40, 40, RGB(255, 255, 255)};
  Superficie maschera{40, 40, RGB(255, 255, 255)};
  std::vector<POINTAPI> punti;    // 4 per polygon
  std::vector<COLORREF> colori;
  std::vector<POINTAPI> posizioni_sprite;
  std::vector<RECT> riquadri;

  Scena() {
    // One sequence feeds every list, so an added or removed draw changes everything generated
    // after it.
    Sequenza caso;
    for (int i = 0; i < 3000; ++i) {
      // x is at most 772 and w at most 25, so the right edge ends by 797; likewise the bottom ends
      // by 596.
      const int x = caso.prossimo(larghezza - 30), y = caso.prossimo(altezza - 30);
      const int w = 2 + caso.prossimo(24), h = 2 + caso.prossimo(24);
      punti.push_back({x, y});
      punti.push_back({x + w, y + caso.prossimo(5)});
      punti.push_back({x + w - caso.prossimo(4), y + h});
      punti.push_back({x + caso.prossimo(4), y + h - caso.prossimo(3)});
      colori.push_back(RGB(caso.prossimo(256), caso.prossimo(256), caso.prossimo(256)));
    }
    // The disc has radius about 17.3: an offset of 17 gives 289 and is in, 18 gives 324 and is
    // out. Outside it both surfaces stay white.
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if ((x - 20) * (x - 20) + (y - 20) * (y - 20) < 300) {
          SetPixel(&sprite, x, y, RGB(200, 40 + x, 40 + y));
          SetPixel(&maschera, x, y, RGB(0, 0, 0));
        }
    // Positions run from -20 to 782 across and to 581 down, so some sprites overhang an edge and
    // need clipping.
    for (int i = 0; i < 100; ++i) posizioni_sprite.push_back({caso.prossimo(larghezza) - 20, caso.prossimo(altezza) - 20});
    for (int i = 0; i < 50; ++i) {
      const int x = caso.prossimo(larghezza - 60), y = caso.prossimo(altezza - 30);
      riquadri.push_back({x, y, x + 60, y + 30});
    }
    tela.FontName = "arial";
    tela.FontSize = 12;
    tela.FontBold = true;
    tela.ForeColor = RGB(20, 20, 20);
  }

  void poligoni() {
    for (size_t i = 0; i < colori.size(); ++i) {
      tela.ForeColor = colori[i];
      tela.FillColor = colori[i];
      Polygon(&tela, punti.data() + 4 * i, 4);
    }
  }
  void sprite_mascherati() {
    for (const POINTAPI& p : posizioni_sprite) {
      // MERGEPAINT ORs in the inverted mask: black turns the disc white, white leaves the canvas
      // alone. SRCAND then puts the picture into that white hole. In the reverse order the disc
      // would end up white.
      BitBlt(&tela, p.x, p.y, 40, 40, &maschera, 0, 0, MERGEPAINT);
      BitBlt(&tela, p.x, p.y, 40, 40, &sprite, 0, 0, SRCAND);
    }
  }
  void testi() {
    tela.ForeColor = RGB(250, 250, 250);
    // r is a copy, so nothing written through the pointer reaches the stored boxes.
    for (RECT r : riquadri) DrawTextA(&tela, "12:34", -1, &r, 293);
  }
};

// Built on first use, which comes after main has set up the application and fonts and before the
// timed loop. All the benchmarks share it, and the canvas is never cleared between frames.
Scena& scena() {
  static Scena s;
  return s;
}

void BM_Poligoni(benchmark::State& stato) {
  Scena& s = scena();
  for (auto _ : stato) s.poligoni();
  // Must match the polygon count in Scena's constructor, or the reported rate is wrong.
  stato.SetItemsProcessed(stato.iterations() * 3000);
}
BENCHMARK(BM_Poligoni)->Unit(benchmark::kMicrosecond);

void BM_SpriteMascherati(benchmark::State& stato) {
  Scena& s = scena();
  for (auto _ : stato) s.sprite_mascherati();
  stato.SetItemsProcessed(stato.iterations() * 100);
}
BENCHMARK(BM_SpriteMascherati)->Unit(benchmark::kMicrosecond);

void BM_Testi(benchmark::State& stato) {
  Scena& s = scena();
  for (auto _ : stato) s.testi();
  stato.SetItemsProcessed(stato.iterations() * 50);
}
BENCHMARK(BM_Testi)->Unit(benchmark::kMicrosecond);

void BM_Fotogramma(benchmark::State& stato) {
  Scena& s = scena();
  for (auto _ : stato) {
    s.poligoni();
    s.sprite_mascherati();
    s.testi();
    benchmark::DoNotOptimize(s.tela.dati());
  }
}
BENCHMARK(BM_Fotogramma)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  inizializza_applicazione(argc, argv);
  registra_caratteri();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  chiudi_applicazione();
  return 0;
}
