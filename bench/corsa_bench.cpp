// Cost of one whole frame of the E.444R run procedure on the default scenario (vehicle models,
// supervision, scene, desk, sounds), with the frame-rate governor off: the program runs on a
// copy of the program folder, the train coasting at 90 km/h out of Prato so that every frame
// draws a new view; each benchmark iteration is one recorded frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "platform/directsound.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "vehicles/e444r/corsa.h"

using namespace vardomix;

namespace {

using orologio = std::chrono::steady_clock;

constexpr int quadri_di_riscaldamento = 50;
constexpr int quadri_misurati = 600;

std::vector<double> durate;  // s per frame
orologio::time_point inizio;
int quadri = 0;

void osserva(passo_corsa p) {
  if (p == passo_corsa::inizio_quadro) {
    fotogrammi_massimi = 1000;  // the governor holds nothing back
    ritardo_fotogramma = 0;
    velocita_treno = 25;
    inizio = orologio::now();
  }
  if (p == passo_corsa::attesa) {
    if (++quadri > quadri_di_riscaldamento)
      durate.push_back(std::chrono::duration<double>(orologio::now() - inizio).count());
    if (quadri == quadri_di_riscaldamento + quadri_misurati) {
      esci_scenario = 1;
      tipo_mezzo = "";
      richiesta_carica_scenario = 0;
    }
  }
}

void registra_corsa() {
  namespace fs = std::filesystem;
  const fs::path copia = fs::temp_directory_path() / "vardomix-bench-corsa" / "vardomix";
  std::error_code e;
  fs::remove_all(copia.parent_path(), e);
  fs::create_directories(copia, e);
  for (const auto& voce : fs::directory_iterator(VARDOMIX_PROGRAMMA_BUILD, e)) {
    if (voce.path().filename() == "vardomix" && !voce.is_directory()) continue;
    fs::copy(voce.path(), copia / voce.path().filename(), fs::copy_options::recursive, e);
  }
  imposta_cartella_base(copia.string());
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
  });
  osservatore_corsa = &osserva;
  Form_Load();
  osservatore_corsa = nullptr;
  fs::remove_all(copia.parent_path(), e);
}

void BM_quadro_e444r(benchmark::State& stato) {
  if (durate.empty()) registra_corsa();
  if (durate.empty()) {
    stato.SkipWithError("the run recorded no frame");
    return;
  }
  size_t i = 0;
  for (auto _ : stato) {
    stato.SetIterationTime(durate[i]);
    i = (i + 1) % durate.size();
  }
  std::vector<double> ordinate = durate;
  std::sort(ordinate.begin(), ordinate.end());
  stato.counters["mediana_ms"] = ordinate[ordinate.size() / 2] * 1000;
  stato.counters["p90_ms"] = ordinate[ordinate.size() * 9 / 10] * 1000;
}
BENCHMARK(BM_quadro_e444r)->UseManualTime()->Iterations(quadri_misurati)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  inizializza_applicazione(argc, argv);
  suono_modalita_offline(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  chiudi_applicazione();
  return 0;
}
