// Cost of the open-line track bed in one frame: the 85-row pass, the ground, the ballast,
// sleepers (as one shaded band at speed, one by one while slow), rails, rail tops and glints,
// on the default scenario's route when it is built, else on a route of curves made here.
// The train moves 1.3 m per frame so every frame projects new rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/orologio_simulato.h"
#include "frame/stato_frame.h"
#include "frame/valori_avvio.h"
#include "platform/file_vb.h"
#include "scenario/stato_scenario.h"
#include "scenario/tipi_scenario.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "view/colori_scena.h"
#include "view/letto_binario.h"
#include "view/luminosita.h"
#include "view/stato_view.h"

using namespace vardomix;

namespace {

// A route of 20 km: straights and left and right curves of 400 to 1,500 m radius.
void linea_di_curve() {
  const int32_t metri = 20000;
  punti_linea.assign(metri + 1, tipo_punto{});
  double x = 0, y = 0, rotta = 0;
  for (int32_t i = 1; i <= metri; ++i) {
    const int tratto = (i / 700) % 6;
    const double raggio[] = {0, 600, 0, -1500, -400, 0};
    if (raggio[tratto] != 0) rotta += 1.0 / raggio[tratto];
    x += std::cos(rotta);
    y += std::sin(rotta);
    punti_linea[static_cast<size_t>(i)] = {x, y};
  }
}

void prepara() {
  static bool fatto = false;
  if (fatto) return;
  fatto = true;
  inizializza_valori_avvio();
  const std::string file = std::string(VARDOMIX_PROGRAMMA_BUILD) + "/scenari/Prato_Vaiano_linea.da3";
  const long long byte = dimensione_file(file);
  bool letta = false;
  if (byte >= 16 * 3000) {
    punti_linea.assign(static_cast<size_t>(byte / 16), tipo_punto{});
    letta = leggi_file_punti(file, punti_linea).letto;
  }
  if (!letta) linea_di_curve();
  segmenti_linea.assign(punti_linea.size() / 50 + 1, tipo_segmento{});
  for (size_t k = 1; k < 40; ++k) colori_suolo_2[k] = {uint8_t(90 + k), 140, 60, int32_t(400 * k)};
  for (size_t k = 1; k < 40; ++k) colori_suolo_3[k] = {170, uint8_t(120 + k), 70, int32_t(430 * k)};
  ponti_inizio[0] = 1500, ponti_fine[0] = 1580;
  ponti_inizio[1] = 6200, ponti_fine[1] = 6300;
  carica_file_colori(std::string(VARDOMIX_PROGRAMMA_BUILD) + "/bmp/colori.txt");
  luminosita = 1;
  luminosita_colori();
}

void letto(benchmark::State& stato, int32_t lento) {
  prepara();
  Superficie tela(600, 400, RGB(0, 0, 0));
  tela_scena = &tela;
  treno_lento = lento;
  const double fine = static_cast<double>(punti_linea.size()) - 1200;
  posizione_treno = 200;
  for (auto _ : stato) {
    posizione_treno += 1.3;
    if (posizione_treno > fine) posizione_treno = 200;
    aggiorna_riferimenti_posizione();
    disegna_m_t_r();
    benchmark::DoNotOptimize(tela.dati());
  }
  tela_scena = nullptr;
  stato.SetLabel("per frame");
}

void BM_letto_binario_in_velocita(benchmark::State& stato) { letto(stato, 0); }
void BM_letto_binario_treno_lento(benchmark::State& stato) { letto(stato, 1); }

}  // namespace

BENCHMARK(BM_letto_binario_in_velocita)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_letto_binario_treno_lento)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
