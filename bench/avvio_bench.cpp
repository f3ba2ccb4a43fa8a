// Start-up: from the start of a new process to the end of the drawing of the first whole frame
// of the default scenario. Each iteration starts this program again as a child (without a
// shell), headless and silent, on a copy of the program folder; the child runs the program's
// own start-up (application, Form_Load, the outer loop, the vehicle's set-up and first frame)
// and writes one byte on a pipe when the first frame's drawing block is done, then ends its
// run as the driver would ("Fine"). The time is taken from just before the child is started to
// the byte read. The counters give the median and 90th percentile of the launches.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "vehicles/e444r/corsa_e444r.h"

extern char** environ;

using namespace vardomix;

namespace {

namespace fs = std::filesystem;
using orologio = std::chrono::steady_clock;

constexpr int lanci = 10;  // launches per repetition

// --- the child: the program's start, up to its first frame ---------------------------------

int canale_figlio = -1;  // the pipe's writing end
int quadri_figlio = 0;

void osserva_figlio(passo_corsa p) {
  if (p == passo_corsa::disegno && ++quadri_figlio == 1) {
    const char fatto = 1;
    if (write(canale_figlio, &fatto, 1) != 1) std::_Exit(3);
    close(canale_figlio);
    // "Fine" answered Yes: the run and the program end.
    esci_scenario = 1;
    tipo_mezzo = "";
    richiesta_carica_scenario = 0;
  }
}

int figlio(int argc, char** argv, int canale, const std::string& cartella) {
  canale_figlio = canale;
  inizializza_applicazione(argc, argv);
  imposta_cartella_base(cartella);
  termina_processo = [](int codice) {
    std::fflush(nullptr);
    std::_Exit(codice);
  };
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
  });
  osservatore_corsa = &osserva_figlio;
  Form_Load();
  osservatore_corsa = nullptr;
  chiudi_applicazione();
  return quadri_figlio > 0 ? 0 : 2;
}

// --- the parent ----------------------------------------------------------------------------

std::string programma;  // this program's own path

fs::path cartella_copia() {
  static const fs::path copia = [] {
    const fs::path c = fs::temp_directory_path() / "vardomix-bench-avvio" / "vardomix";
    std::error_code e;
    fs::remove_all(c.parent_path(), e);
    fs::create_directories(c, e);
    for (const auto& voce : fs::directory_iterator(VARDOMIX_PROGRAMMA_BUILD, e)) {
      if (voce.path().filename() == "vardomix" && !voce.is_directory()) continue;
      fs::copy(voce.path(), c / voce.path().filename(), fs::copy_options::recursive, e);
    }
    return c;
  }();
  return copia;
}

// One launch: seconds to the first frame, or a negative value when the child failed.
double lancia(const fs::path& cartella) {
  int canale[2];
  if (pipe2(canale, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  // The writing end stays open in the child under its own number (dup2 clears close-on-exec).
  posix_spawn_file_actions_adddup2(&azioni, canale[1], 3);
  std::vector<std::string> argomenti = {programma, "--figlio", "3", cartella.string()};
  std::vector<char*> argv;
  for (std::string& a : argomenti) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> ambiente;
  for (char** v = environ; *v; ++v) {
    const std::string voce = *v;
    if (voce.rfind("QT_QPA_PLATFORM=", 0) == 0 || voce.rfind("VARDOMIX_AUDIO=", 0) == 0) continue;
    ambiente.push_back(voce);
  }
  ambiente.push_back("QT_QPA_PLATFORM=offscreen");
  ambiente.push_back("VARDOMIX_AUDIO=null");
  std::vector<char*> envp;
  for (std::string& a : ambiente) envp.push_back(a.data());
  envp.push_back(nullptr);

  const orologio::time_point inizio = orologio::now();
  pid_t pid = 0;
  const int esito = posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&azioni);
  close(canale[1]);
  if (esito != 0) {
    close(canale[0]);
    return -1;
  }
  char fatto = 0;
  const ssize_t letti = read(canale[0], &fatto, 1);
  const orologio::time_point fine = orologio::now();
  close(canale[0]);
  int stato = 0;
  waitpid(pid, &stato, 0);
  if (letti != 1 || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return -1;
  return std::chrono::duration<double>(fine - inizio).count();
}

void BM_avvio_primo_quadro(benchmark::State& stato) {
  const fs::path cartella = cartella_copia();
  std::vector<double> tempi;
  for (auto _ : stato) {
    const double t = lancia(cartella);
    if (t < 0) {
      stato.SkipWithError("the program did not reach its first frame");
      return;
    }
    tempi.push_back(t);
    stato.SetIterationTime(t);
  }
  std::sort(tempi.begin(), tempi.end());
  stato.counters["mediana_s"] = tempi[tempi.size() / 2];
  stato.counters["p90_s"] = tempi[tempi.size() * 9 / 10];
}
BENCHMARK(BM_avvio_primo_quadro)->UseManualTime()->Iterations(lanci)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--figlio") == 0) return figlio(argc, argv, std::atoi(argv[2]), argv[3]);
  programma = fs::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code e;
  fs::remove_all(cartella_copia().parent_path(), e);
  return 0;
}
