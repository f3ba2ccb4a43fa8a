// Loading the default scenario (scenario record, route geometry, object table, derived tables,
// consist) from the program folder, as the program does on every start and restart of a run.
#include <benchmark/benchmark.h>

#include <string>

#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/caricamento.h"

using namespace vardomix;

namespace {

void BM_carica_scenario_predefinito(benchmark::State& stato) {
  imposta_cartella_base(VARDOMIX_PROGRAMMA_BUILD);
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  gancio_errore_fatale = [](const std::string&) {};
  for (auto _ : stato) {
    percorso_programma = cartella_base();
    nome_percorso = "Prato_Vaiano";
    nome_treno = "544";
    const int esito = carica_scenario();
    if (esito != 0) {
      stato.SkipWithError(("the default scenario did not load: " + std::to_string(esito)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_carica_scenario_predefinito)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  inizializza_applicazione(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  chiudi_applicazione();
  return 0;
}
