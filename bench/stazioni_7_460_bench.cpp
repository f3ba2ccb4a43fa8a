// Cost per frame of a station of layouts 7, 760 and 460 on a 600 x 428 scene: the station's
// track bed (85 rows with its seven or four tracks and platforms) and its poles-and-objects
// pass, on a straight double-track line with type-1 poles. Each iteration is one frame at the
// next position of a train running 1 m per frame from 500 m before the station to its end.
#include <benchmark/benchmark.h>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/valori_avvio.h"
#include "platform/superficie.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/letti_stazioni_7_460.h"
#include "scenery/stations/paloni_stazioni_7_460.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"

using namespace vardomix;

namespace {

constexpr int32_t lunghezza = 8000;

void prepara(int32_t codice) {
  inizializza_valori_avvio();
  distanza_nebbia = 0;
  luminosita = 1;
  binari_prima_dopo = {2, 2};
  posizione_cambio_binari = 0;
  punti_linea.assign(lunghezza + 1, tipo_punto{});
  for (int32_t i = 0; i <= lunghezza; ++i) punti_linea[size_t(i)] = {double(i), 0.0};
  segmenti_linea.assign(lunghezza / 50 + 1, tipo_segmento{});
  tabella_paloni = tipo_tabella_paloni{};
  tabella_paloni.posizioni[0] = 50;
  tabella_paloni.tipi[0] = 1;
  for (size_t i = 0; i < voci_colori_scena.size(); ++i)
    voci_colori_scena[i].colore = RGB(90 + int(i % 100), 90, 80);
  scenario.stazioni.fill(tipo_stazione{});
  tipo_stazione& s = scenario.stazioni[1];
  s.tipo = static_cast<uint8_t>(codice);
  s.inizio = 3000;
  s.fine = 3600;
  s.centro = 3450;
  s.nome = "Vernio";
  s.codice_scambi = codice >= 41 ? 2 : 1;
  s.lato_marciapiede = 1;
  for (int k = 1; k <= 5; ++k) s.binari[size_t(k)] = {0, 2, 1, 1, 1, 0, 1};
  stazione_corrente = 1;
}

void stazione(benchmark::State& stato) {
  const int32_t codice = static_cast<int32_t>(stato.range(0));
  prepara(codice);
  Superficie tela(600, 428);
  tela_scena = &tela;
  double p = 2500;
  for (auto _ : stato) {
    posizione_treno = p;
    aggiorna_riferimenti_posizione();
    if (codice >= 51) {
      disegna_stazione460_m_t_r();
      disegna_stazione460_paloni_oggetti();
    } else {
      disegna_stazione7_m_t_r();
      if (codice >= 41) disegna_stazione760_paloni_oggetti();
      else disegna_stazione7_paloni_oggetti();
    }
    benchmark::DoNotOptimize(tela.dati());
    p += 1;
    if (p > 3550) p = 2500;
  }
  tela_scena = nullptr;
  stazione_corrente = 0;
}

}  // namespace

// Argument: the station's layout code (2: layout 7, 44: layout 760, 52: layout 460).
BENCHMARK(stazione)->Arg(2)->Arg(44)->Arg(52)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
