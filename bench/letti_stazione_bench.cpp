// Cost of the station track bed in one frame, for each family of station layout: the 85-row
// pass with the crossover copies swinging across at the throats, the station tracks, the near
// sleepers and the platforms. A 600 m station with turnouts at both ends stands on a straight
// double-track line; the train runs slowly (so the sleepers are drawn one by one) from 300 m
// before the start to 150 m past the end, 0.4 m per frame, and starts again.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/valori_avvio.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/famiglie_stazioni.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/luminosita.h"
#include "view/stato_view.h"

using namespace vardomix;

namespace {

constexpr int32_t lunghezza = 8000;
constexpr int32_t inizio_stazione = 3000;
constexpr int32_t fine_stazione = 3600;

void prepara(int32_t codice) {
  inizializza_valori_avvio();
  punti_linea.assign(lunghezza + 1, tipo_punto{});
  for (int32_t i = 0; i <= lunghezza; ++i) punti_linea[size_t(i)] = {double(i), 0.0};
  segmenti_linea.assign(lunghezza / 50 + 1, tipo_segmento{});
  binari_prima_dopo = {2, 2};
  posizione_cambio_binari = 0;
  carica_file_colori(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/bmp/colori.txt");
  luminosita = 1;
  luminosita_colori();
  scenario.stazioni.fill(tipo_stazione{});
  tipo_stazione& s = scenario.stazioni[1];
  s.tipo = static_cast<uint8_t>(codice);
  s.inizio = inizio_stazione;
  s.fine = fine_stazione;
  s.centro = (inizio_stazione + fine_stazione) / 2;
  s.nome = "Vaiano";
  s.scambi_esterni = 1;
  s.scambi_centrali = 1;
  s.lato_marciapiede = 1;
  stazione_corrente = 1;
  treno_lento = 1;
}

void BM_letto_stazione(benchmark::State& stato) {
  const int32_t codice = static_cast<int32_t>(stato.range(0));
  prepara(codice);
  const famiglia_stazione f = famiglia_stazione_per_codice(codice);
  if (f.letto == nullptr) {
    stato.SkipWithError("layout code without a family");
    return;
  }
  Superficie tela(600, 400, RGB(0, 0, 0));
  tela_scena = &tela;
  const double da = inizio_stazione - 300, a = fine_stazione + 150;
  posizione_treno = da;
  for (auto _ : stato) {
    posizione_treno += 0.4;
    if (posizione_treno > a) posizione_treno = da;
    aggiorna_riferimenti_posizione();
    f.letto();
    benchmark::DoNotOptimize(tela.dati());
  }
  tela_scena = nullptr;
  stazione_corrente = 0;
  stato.SetLabel("per frame");
}

}  // namespace

// Argument: a layout code of each family (24, 23, bu2, bu1, 7, 460).
BENCHMARK(BM_letto_stazione)->ArgName("tipo")->Arg(21)->Arg(75)->Arg(91)->Arg(111)->Arg(1)->Arg(51)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
