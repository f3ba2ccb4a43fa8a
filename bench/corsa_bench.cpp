// Cost of one whole frame of each vehicle's run procedure on its own scenario of the
// Prato–Vaiano line (vehicle models, supervision, scene, desk, sounds), with the frame-rate
// governor off, at three places of the line: the open line, the approach to a station with its
// signals, and inside the busiest station. The program runs on a copy of the program folder
// whose scenario record is set to start the train at the place, coasting at 90 km/h so that
// every frame draws a new view; each benchmark iteration is one recorded frame, and every
// repetition records a new run. The counters give the median and 90th percentile of the whole
// frame; for each part of the frame (the run procedure's observer points) its share of the whole
// recorded time, its own median and its C++ allocations per frame (and, of the whole frame's,
// how many the window system's repaints made); the number of set-ups seen
// (1: the run went on without being ended and started again); and where the train was at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "frame/avvio.h"
#include "frame/stato_frame.h"
#include "platform/controlli.h"
#include "platform/directsound.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "scenario/tipi_scenario.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/corsa_e444r.h"

using namespace vardomix;

// Every C++ allocation of the program is counted, so that the frames' own allocations show;
// those made inside the window system's repaints are also counted apart.
namespace {
std::atomic<long long> allocazioni{0};
std::atomic<long long> allocazioni_ridisegno{0};
}
void* operator new(std::size_t n) {
  allocazioni.fetch_add(1, std::memory_order_relaxed);
  if (vardomix::Controllo::ridisegni_in_corso() > 0) allocazioni_ridisegno.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using orologio = std::chrono::steady_clock;

constexpr int quadri_di_riscaldamento = 50;
constexpr int quadri_misurati = 600;

// The parts of a frame, each ending at the observer point named in its comment; the first
// begins where the previous frame ended (its yield done).
enum parte : int {
  parte_orologio,  // reset, pause test, time step and simulated clock (to passo_corsa::orologio)
  parte_modelli,   // handles, auxiliaries, traction circuit, pantographs and line (modelli)
  parte_suoni,     // supervision checks, sound tick and update, cab-signal mode change (suoni)
  parte_moto,      // orchestrator, scenario events, motion, obstacle, compressors (moto)
  parte_disegno,   // cab-signal lamps and the drawing block: desk patches, scene, needles (disegno)
  parte_eventi,    // the window system's pending events (attesa)
  numero_parti
};
const char* const nomi_parti[numero_parti] = {"orologio", "modelli", "suoni", "moto", "disegno", "eventi"};

struct misura_quadro {
  double parti[numero_parti] = {};  // s
  double totale = 0;                // s
  long long allocazioni = 0;        // C++ allocations made in the frame
  long long allocazioni_ridisegno = 0;  // of which inside the window system's repaints
  long long allocazioni_parti[numero_parti] = {};
};

std::vector<misura_quadro> misure;
misura_quadro corrente;
orologio::time_point ultimo_punto;
long long allocazioni_al_punto = 0;
long long ridisegno_al_punto = 0;
int quadri = 0;
int avvii = 0;  // set-ups seen: 1 unless the run was ended and started again
double posizione_finale = 0;  // m: where the train was at the last recorded frame

long long allocazioni_parte = 0;

void chiudi_parte(parte p) {
  const long long a = allocazioni.load();
  corrente.allocazioni_parti[p] = a - allocazioni_parte;
  allocazioni_parte = a;
  const orologio::time_point ora = orologio::now();
  corrente.parti[p] = std::chrono::duration<double>(ora - ultimo_punto).count();
  ultimo_punto = ora;
}

void osserva(passo_corsa p) {
  switch (p) {
    case passo_corsa::avvio_finito:
      // A run ended early (a fault) and started again: the cut frame is dropped.
      ++avvii;
      corrente = {};
      ultimo_punto = orologio::now();
      allocazioni_al_punto = allocazioni.load();
      ridisegno_al_punto = allocazioni_ridisegno.load();
      allocazioni_parte = allocazioni_al_punto;
      break;
    case passo_corsa::inizio_quadro:
      fotogrammi_massimi = 1000;  // the governor holds nothing back
      ritardo_fotogramma = 0;
      velocita_treno = 25;
      livello_controllo_velocita = controllo_assente;  // menu "no speed check": 90 km/h through Prato
      break;
    case passo_corsa::orologio:
      chiudi_parte(parte_orologio);
      break;
    case passo_corsa::modelli:
      chiudi_parte(parte_modelli);
      break;
    case passo_corsa::suoni:
      chiudi_parte(parte_suoni);
      break;
    case passo_corsa::moto:
      chiudi_parte(parte_moto);
      break;
    case passo_corsa::disegno:
      chiudi_parte(parte_disegno);
      break;
    case passo_corsa::attesa:
      chiudi_parte(parte_eventi);
      corrente.totale = 0;
      for (double d : corrente.parti) corrente.totale += d;
      corrente.allocazioni = allocazioni.load() - allocazioni_al_punto;
      corrente.allocazioni_ridisegno = allocazioni_ridisegno.load() - ridisegno_al_punto;
      if (++quadri > quadri_di_riscaldamento) misure.push_back(corrente);  // reserved: no allocation here
      allocazioni_al_punto = allocazioni.load();
      ridisegno_al_punto = allocazioni_ridisegno.load();
      corrente = {};
      if (quadri == quadri_di_riscaldamento + quadri_misurati) {
        posizione_finale = posizione_treno;
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
      }
      break;
    default:
      break;
  }
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The trains of the line, one per vehicle, each on its own scenario (scenari/Prato_Vaiano_<train>).
// A further vehicle's scenario of the line is one more row here.
struct treno_misurato {
  const char* mezzo;  // name in the benchmark's name
  const char* treno;  // train number of the scenario
};
constexpr treno_misurato treni[] = {
    {"e444r", "544"},
    {"e646", "2310"},
    {"taf", "4212"},
    {"ale642", "18560"},
    {"e645", "53417"},
};

// The places of the line where the run starts. The run's start position is never before the
// first station's start point, so "0" keeps it there.
struct luogo_misurato {
  const char* nome;
  double posizione;  // m
};
constexpr luogo_misurato luoghi[] = {
    {"linea", 14500},          // open line between the La Foresta tunnel and the slow-down before Vernio
    {"avvicinamento", 6500},   // 200 m before Vaiano's protection signal, the station 1,400 m ahead
    {"stazione", 0},           // Prato Centrale, the four-track station, at the train's own start point
};

namespace fs = std::filesystem;

// The copy of the program folder, made once for the whole program.
fs::path cartella_copia() {
  static const fs::path copia = [] {
    const fs::path c = fs::temp_directory_path() / "vardomix-bench-corsa" / "vardomix";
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

// One run of the train from the place: the scenario's record starts it there at 90 km/h and
// the first-scenario file names it. False when the scenario could not be set.
bool registra_corsa(const treno_misurato& t, const luogo_misurato& l) {
  misure.clear();
  misure.reserve(quadri_misurati);
  corrente = {};
  quadri = 0;
  avvii = 0;
  const fs::path copia = cartella_copia();
  const fs::path originale = fs::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / (std::string("Prato_Vaiano_") + t.treno + ".si3");
  tipo_scenario s;
  if (!leggi_file_scenario(originale.string(), s).letto) return false;
  s.condizioni_iniziali.posizione_iniziale = l.posizione;
  s.condizioni_iniziali.velocita_iniziale = 90;
  if (!scrivi_file_scenario((copia / "scenari" / originale.filename()).string(), s)) return false;
  {
    std::ofstream f(copia / "scenari" / "percorso_iniziale.inf", std::ios::binary | std::ios::trunc);
    f << riga_percorso_iniziale("Prato_Vaiano", t.treno);
    if (!f) return false;
  }
  imposta_cartella_base(copia.string());
  imposta_risposta_finestre([](const std::string& prompt, int stile, const std::string&) {
    return prompt == testi(42) ? vbYes : risposta_predefinita(stile);
  });
  osservatore_corsa = &osserva;
  Form_Load();
  osservatore_corsa = nullptr;
  return true;
}

void BM_quadro(benchmark::State& stato, treno_misurato t, luogo_misurato l) {
  if (!registra_corsa(t, l)) {
    stato.SkipWithError("the scenario could not be set");
    return;
  }
  if (misure.size() < quadri_misurati) {
    stato.SkipWithError("the run recorded too few frames");
    return;
  }
  size_t i = 0;
  for (auto _ : stato) {
    stato.SetIterationTime(misure[i].totale);
    i = (i + 1) % misure.size();
  }
  std::vector<double> totali;
  double somma_totali = 0;
  for (const misura_quadro& m : misure) {
    totali.push_back(m.totale);
    somma_totali += m.totale;
  }
  std::vector<double> ordinate = totali;
  std::sort(ordinate.begin(), ordinate.end());
  stato.counters["mediana_ms"] = mediana(totali) * 1000;
  stato.counters["p90_ms"] = ordinate[ordinate.size() * 9 / 10] * 1000;
  double allocazioni_quadri = 0;
  for (const misura_quadro& m : misure) allocazioni_quadri += static_cast<double>(m.allocazioni);
  stato.counters["avvii"] = avvii;
  stato.counters["posizione_m"] = posizione_finale;
  stato.counters["allocazioni_per_quadro"] = allocazioni_quadri / static_cast<double>(misure.size());
  double ridisegno_quadri = 0;
  for (const misura_quadro& m : misure) ridisegno_quadri += static_cast<double>(m.allocazioni_ridisegno);
  stato.counters["allocazioni_ridisegno"] = ridisegno_quadri / static_cast<double>(misure.size());
  // Each part's share of the whole recorded time, and its own median.
  for (int p = 0; p < numero_parti; ++p) {
    std::vector<double> durate;
    double somma = 0;
    for (const misura_quadro& m : misure) {
      durate.push_back(m.parti[p]);
      somma += m.parti[p];
    }
    stato.counters[std::string("quota_") + nomi_parti[p] + "_%"] = 100 * somma / somma_totali;
    stato.counters[std::string("mediana_") + nomi_parti[p] + "_ms"] = mediana(durate) * 1000;
    double a = 0;
    for (const misura_quadro& m : misure) a += static_cast<double>(m.allocazioni_parti[p]);
    stato.counters[std::string("allocazioni_") + nomi_parti[p]] = a / static_cast<double>(misure.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  inizializza_applicazione(argc, argv);
  suono_modalita_offline(true);
  for (const treno_misurato& t : treni)
    for (const luogo_misurato& l : luoghi)
      benchmark::RegisterBenchmark((std::string("BM_quadro/") + t.mezzo + "/" + l.nome).c_str(), BM_quadro, t, l)
          ->UseManualTime()
          ->Iterations(quadri_misurati)
          ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code e;
  fs::remove_all(cartella_copia().parent_path(), e);
  chiudi_applicazione();
  return 0;
}
