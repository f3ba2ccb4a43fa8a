// Cost of one whole frame of each vehicle's run procedure on its own scenario of the
// Prato–Vaiano line (vehicle models, supervision, scene, desk, sounds), with the frame-rate
// governor off, at three places of the line: the open line, the approach to a station with its
// signals, and inside the busiest station; and at the places where the scenarios draw what the
// line by day in the dry does not: night, rain and snow, the stars, the arcs of an iced wire,
// the train ahead, and every station layout of the second line (see `scene`). The names say
// what each shows (`notte`, `pioggia`, `neve`, `treno_avanti`, `seconda_linea`); the counters
// `luce`, `meteo`, `precipitazione`, `treno_avanti_m` and `quadri_con_arco` tell what the
// measured frames drew: the daylight and weather light factors, the rain or snow intensity,
// how far ahead the train ahead stood (0: none) and the frames with an arc's flash. The program
// runs on a copy of the program folder whose scenario record is set to start the train at the
// place, coasting at 90 km/h so that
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "vehicles/e444r/stato_e444r.h"
#include "view/stato_view.h"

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
  double luce = 0, meteo = 0, precipitazione = 0;  // luminosita, fattore_meteo, intensita_precipitazione
  double treno_avanti = 0;          // m from the train's head to the train ahead's, 0: none
  bool arco = false;                // an arc's flash drawn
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
bool fermata_fatta = false;   // the place's stop before its start counts as made (see scena)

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
      if (quadri >= quadri_di_riscaldamento + quadri_misurati) break;  // the next scenario of a chain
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
      if (fermata_fatta) {
        fermata_effettuata = 1;
        partenza_libera = 1;
        salita_completata = 1;
      }
      break;
    case passo_corsa::orologio:
      chiudi_parte(parte_orologio);
      break;
    case passo_corsa::modelli:
      chiudi_parte(parte_modelli);
      break;
    case passo_corsa::moto:
      corrente.arco = corrente.arco || intensita_arco > 0.01;
      chiudi_parte(parte_moto);
      break;
    case passo_corsa::disegno:
      chiudi_parte(parte_disegno);
      corrente.luce = luminosita;
      corrente.meteo = fattore_meteo;
      corrente.precipitazione = intensita_precipitazione;
      corrente.treno_avanti = treno_avanti_disattivato == 0 && posizione_treno_avanti > posizione_treno
                                  ? posizione_treno_avanti - posizione_treno
                                  : 0;
      break;
    case passo_corsa::suoni:
      chiudi_parte(parte_suoni);
      break;
    case passo_corsa::attesa:
      if (quadri >= quadri_di_riscaldamento + quadri_misurati) {
        // The run of the scenario that a chain loads after the measured one ends at once.
        esci_scenario = 1;
        tipo_mezzo = "";
        richiesta_carica_scenario = 0;
        break;
      }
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

// The places of the scenarios' own content: a train of a line (its scenario <line>_<train>),
// the metre where the run starts and, where the shipped record would not show it there, the
// time of day it starts at and the train whose initial conditions (its locomotive ready, as the
// driver has it at that point of the run) replace the stabled ones.
struct scena {
  const char* nome;    // the benchmark's name after the vehicle
  const char* mezzo;   // name in the benchmark's name
  const char* linea;
  const char* treno;
  double posizione;    // m
  const char* ora = nullptr;             // hh:mm:ss, or the record's own
  const char* condizioni_di = nullptr;   // train of the same line, or the record's own
  // The start lies past a station where the train stops: its stop counts as made and the train
  // as let go (else the run would end at once, the station left without its stop).
  bool fermata_fatta = false;
};
constexpr scena scene[] = {
    // The last regional of the evening: rain at Prato Centrale, the freight ahead standing at
    // the yard's exit 200 m on; the stars over Vaiano after the rain (it stops at 5,700 m) at
    // the train's arrival, the station's signals lit.
    {"notte_pioggia_treno_avanti", "e646", "Prato_Vaiano", "2398", 0},
    {"notte_stelle_vaiano", "e646", "Prato_Vaiano", "2398", 7900, "21:00:30"},
    // The first regional of the second line before dawn in snow: at Borgonuovo Scalo, and on the
    // 300 m of iced wire after Castagneto at the time it gets there, its locomotive ready (the
    // 6231's), its stop at Castagneto made. The arcs come under current: coasting, as every
    // place here is measured, they flash only with enough line current (quadri_con_arco).
    {"notte_neve_borgonuovo_scalo", "e444r", "Borgonuovo_Roccalta", "6201", 0},
    {"notte_neve_filo_ghiacciato", "e444r", "Borgonuovo_Roccalta", "6201", 9450, "06:04:30", "6231", true},
    // The afternoon regional in light rain, 500 m behind the freight standing at 6,000 m.
    {"pioggia_treno_avanti", "ale642", "Prato_Vaiano", "18562", 5500},
    // A station of each layout of the second line, 100 m past its start: the E.444R of the 6231
    // at all nine, the TAF of the 6235 at the four of its run.
    {"seconda_linea_borgonuovo_scalo_460", "e444r", "Borgonuovo_Roccalta", "6231", 0},
    {"seconda_linea_pieve_bu1", "e444r", "Borgonuovo_Roccalta", "6231", 4600},
    {"seconda_linea_castagneto_bu2", "e444r", "Borgonuovo_Roccalta", "6231", 8900},
    {"seconda_linea_molino_del_sasso_2360", "e444r", "Borgonuovo_Roccalta", "6231", 13000},
    {"seconda_linea_faggeto_24", "e444r", "Borgonuovo_Roccalta", "6231", 17400},
    {"seconda_linea_rocca_vecchia_bu260", "e444r", "Borgonuovo_Roccalta", "6231", 25900},
    {"seconda_linea_poggio_alto_23", "e444r", "Borgonuovo_Roccalta", "6231", 30500},
    {"seconda_linea_roccalta_scalo_7", "e444r", "Borgonuovo_Roccalta", "6231", 35100},
    {"seconda_linea_roccalta_760", "e444r", "Borgonuovo_Roccalta", "6231", 37000},
    {"seconda_linea_borgonuovo_scalo_460", "taf", "Borgonuovo_Roccalta", "6235", 0},
    {"seconda_linea_pieve_bu1", "taf", "Borgonuovo_Roccalta", "6235", 4600},
    {"seconda_linea_castagneto_bu2", "taf", "Borgonuovo_Roccalta", "6235", 8900},
    {"seconda_linea_molino_del_sasso_2360", "taf", "Borgonuovo_Roccalta", "6235", 13000},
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

fs::path record_installato(const std::string& linea, const std::string& treno) {
  return fs::path(VARDOMIX_PROGRAMMA_BUILD) / "scenari" / (linea + "_" + treno + ".si3");
}

// One run of the train from the place: the scenario's record starts it there at 90 km/h and
// the first-scenario file names it. False when the scenario could not be set.
bool registra_corsa(const scena& l) {
  fermata_fatta = l.fermata_fatta;
  misure.clear();
  misure.reserve(quadri_misurati);
  corrente = {};
  quadri = 0;
  avvii = 0;
  const fs::path copia = cartella_copia();
  const fs::path originale = record_installato(l.linea, l.treno);
  tipo_scenario s;
  if (!leggi_file_scenario(originale.string(), s).letto) return false;
  if (l.condizioni_di != nullptr) {
    tipo_scenario altro;
    if (!leggi_file_scenario(record_installato(l.linea, l.condizioni_di).string(), altro).letto) return false;
    s.condizioni_iniziali = altro.condizioni_iniziali;
  }
  if (l.ora != nullptr && std::sscanf(l.ora, "%d:%d:%d", &s.ore, &s.minuti, &s.secondi) != 3) return false;
  s.condizioni_iniziali.posizione_iniziale = l.posizione;
  s.condizioni_iniziali.velocita_iniziale = 90;
  if (!scrivi_file_scenario((copia / "scenari" / originale.filename()).string(), s)) return false;
  {
    std::ofstream f(copia / "scenari" / "percorso_iniziale.inf", std::ios::binary | std::ios::trunc);
    f << riga_percorso_iniziale(l.linea, l.treno);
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

void BM_quadro(benchmark::State& stato, scena l) {
  if (!registra_corsa(l)) {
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
  // What the measured frames drew: their light and weather, the train ahead, the arcs.
  double luce = 0, meteo = 0, precipitazione = 0, treno_avanti = 0, archi = 0;
  for (const misura_quadro& m : misure) {
    luce += m.luce;
    meteo += m.meteo;
    precipitazione += m.precipitazione;
    treno_avanti += m.treno_avanti;
    archi += m.arco ? 1 : 0;
  }
  const double n = static_cast<double>(misure.size());
  stato.counters["luce"] = luce / n;
  stato.counters["meteo"] = meteo / n;
  stato.counters["precipitazione"] = precipitazione / n;
  stato.counters["treno_avanti_m"] = treno_avanti / n;
  stato.counters["quadri_con_arco"] = archi;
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
  std::vector<scena> tutte;
  for (const treno_misurato& t : treni)
    for (const luogo_misurato& l : luoghi)
      tutte.push_back({l.nome, t.mezzo, "Prato_Vaiano", t.treno, l.posizione});
  tutte.insert(tutte.end(), std::begin(scene), std::end(scene));
  for (const scena& l : tutte)
    benchmark::RegisterBenchmark((std::string("BM_quadro/") + l.mezzo + "/" + l.nome).c_str(), BM_quadro, l)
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
