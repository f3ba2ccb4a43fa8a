// Cost per frame of the open-line poles-and-objects pass (poles, portals, contact wires and
// the span over the train) on a 600 x 428 scene, on a double-track line in the open: a
// straight stretch and a 600 m curve, with type-1 poles or with portals. Each iteration is
// one frame at the next position of a train moving 1 m per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/valori_avvio.h"
#include "platform/superficie.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/paloni_oggetti.h"
#include "scenery/track/stato_track.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

using namespace vardomix;

namespace {

constexpr int32_t lunghezza = 12000;

// Straight to 4,000 m, then a left-hand curve of 600 m radius.
void prepara_linea(int32_t tipo_palo) {
  inizializza_valori_avvio();
  stazione_corrente = 0;
  distanza_nebbia = 0;
  luminosita = 1;
  binari_prima_dopo = {2, 2};
  posizione_cambio_binari = 0;
  punti_linea.assign(lunghezza + 1, tipo_punto{});
  for (int32_t i = 0; i <= lunghezza; ++i) {
    const double a = std::max(0, i - 4000) / 600.0;
    punti_linea[size_t(i)] = i <= 4000 ? tipo_punto{double(i), 0.0}
                                       : tipo_punto{4000 + 600 * std::sin(a), 600 - 600 * std::cos(a)};
  }
  segmenti_linea.assign(lunghezza / 50 + 1, tipo_segmento{});
  tabella_paloni = tipo_tabella_paloni{};
  tabella_paloni.posizioni[0] = 50;
  tabella_paloni.tipi[0] = tipo_palo;
  for (size_t i = 0; i < voci_colori_scena.size(); ++i)
    voci_colori_scena[i].colore = RGB(90 + int(i % 100), 90, 80);
}

void passo(benchmark::State& stato, double inizio) {
  prepara_linea(static_cast<int32_t>(stato.range(0)));
  Superficie tela(600, 428);
  tela_scena = &tela;
  double p = inizio;
  for (auto _ : stato) {
    posizione_treno = p;
    aggiorna_riferimenti_posizione();
    disegna_paloni_oggetti();
    benchmark::DoNotOptimize(tela.dati());
    p += 1;
    if (p > inizio + 2000) p = inizio;
  }
  tela_scena = nullptr;
}

void BM_paloni_oggetti_rettilineo(benchmark::State& stato) { passo(stato, 500); }
void BM_paloni_oggetti_curva(benchmark::State& stato) { passo(stato, 4500); }

}  // namespace

// Argument: the pole type of the line (1 type-1 poles, 2 portals).
BENCHMARK(BM_paloni_oggetti_rettilineo)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_paloni_oggetti_curva)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
