// Opening a picture of the zone archive in the chart viewer, as the archive chooser's OK does,
// on a folder holding the program's texts and chart templates: the 119-byte bitmap whose header
// declares 32,768 x 2,048 px, the whole chart of the longest recording (63,640 x 500 px,
// 95 MB), and a 64-byte run-length bitmap declaring the chart's size. One opening per
// iteration. And the chart of the longest recording the program makes, drawn from its samples
// and shown as the end-of-run question does (BM_grafico_zona_piu_lungo_creato). For the memory
// of one benchmark alone: write the folder first (--prepara), then run one at a time
// (--benchmark_filter=BM_archivio_dichiarata_enorme, BM_archivio_grafico_piu_lungo,
// BM_archivio_rle_come_grafico or BM_grafico_zona_piu_lungo_creato): picco_MB is the process's
// peak resident memory, as /usr/bin/time -v gives it. The processor time is the process's,
// every thread of it.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "documents/grafico_zona.h"
#include "documents/registrazione_zona.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/gdi.h"
#include "platform/percorsi.h"

using namespace vardomix;

namespace {

namespace fs = std::filesystem;

fs::path cartella_prova() { return fs::temp_directory_path() / "vardomix_archivio_zona_bench"; }

// The recording of the longest chart the program makes: as many samples as the canvas grows
// for (some 47 hours), a run of changing speed, its distance marker and hours, and the
// cab-signal flags now and then.
void scrivi_registrazione_piu_lunga() {
  const int n = int((larghezza_massima_zona - x_inizio_zona) / passo_x_zona) + 1;
  std::ofstream file(cartella_prova() / "zona_piu_lunga.tmp", std::ios::binary);
  for (int k = 0; k < n; ++k) {
    const int16_t velocita = int16_t(2000 + 1500 * std::sin(k / 300.0));
    const int16_t marcatore = int16_t(std::abs((k * 37) % 1000 - 500));
    const uint8_t ora = uint8_t((5 + k / 1800) % 24);
    const uint8_t indicatori = uint8_t((k / 97) % 7 == 0 ? 6 : 0);
    const char p[6] = {char(velocita & 255), char(velocita >> 8), char(marcatore & 255), char(marcatore >> 8), char(ora),
                       char(indicatori)};
    file.write(p, 6);
  }
}

void scrivi_cartella() {
  const fs::path c = cartella_prova();
  std::error_code e;
  fs::remove_all(c, e);
  fs::create_directories(c / "Zone" / "temp");
  fs::create_directories(c / "help");
  fs::create_directories(c / "bmp");
  fs::create_directories(c / "scenari");
  const fs::path programma = VARDOMIX_PROGRAMMA_BUILD;
  fs::copy_file(programma / "help" / "testi.dat", c / "help" / "testi.dat");
  for (const char* m : {"Zona220.bmp", "Zona180.bmp"}) fs::copy_file(programma / "bmp" / m, c / "bmp" / m);

  // A 54-byte header for 32,768 x 2,048 px at 24 bits, then 65 bytes of zeros.
  std::string b(119, '\0');
  const auto metti = [&b](size_t i, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[i + size_t(k)] = char((v >> (8 * k)) & 255);
  };
  b[0] = 'B';
  b[1] = 'M';
  metti(2, 119);
  metti(10, 54);
  metti(14, 40);
  metti(18, 32768);
  metti(22, 2048);
  b[26] = 1;
  b[28] = 24;
  std::ofstream(c / "Zone" / "enorme.bmp", std::ios::binary).write(b.data(), std::streamsize(b.size()));

  // The same header as 8-bit run lengths of a chart's size, 63,640 x 500 px, its data only the
  // end-of-picture mark.
  b.assign(54 + 8 + 2, '\0');
  b[0] = 'B';
  b[1] = 'M';
  metti(2, uint32_t(b.size()));
  metti(10, 54 + 8);
  metti(14, 40);
  metti(18, 63640);
  metti(22, 500);
  b[26] = 1;
  b[28] = 8;
  metti(30, 1);
  metti(46, 2);
  b[54 + 8 + 1] = 1;
  std::ofstream(c / "Zone" / "lunga_rle.rle", std::ios::binary).write(b.data(), std::streamsize(b.size()));

  // 43 templates side by side, as the canvas of some 24 hours of recording.
  Superficie modello;
  modello.carica_bmp((c / "bmp" / "Zona180.bmp").string());
  Superficie tela(modello.larghezza() * 43, modello.altezza(), RGB(255, 255, 255));
  for (int y = 0; y < modello.altezza(); ++y)
    for (int k = 0; k < 43; ++k)
      std::copy(modello.riga(y), modello.riga(y) + modello.larghezza(), tela.riga(y) + k * modello.larghezza());
  tela.salva_bmp((c / "Zone" / "lunga.bmp").string());
  fs::create_directories(c / "scenari");
  scrivi_registrazione_piu_lunga();
}

void prepara_programma() {
  imposta_cartella_base(cartella_prova().string());
  percorso_programma = cartella_base();
  collega_form1();
  carica_testi();
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
  // A running program has painted its window and lettered its scene and desk long before any
  // chart: both are done here first, as they are there, so that the chart's refresh of the
  // window and its hour marks are not charged with the window's store and the fonts.
  Form1.Refresh();
  Superficie lettere(21, 21);
  lettere.FontName = "arial";
  lettere.FontSize = 10;
  RECT r{0, 0, 20, 20};
  DrawTextA(&lettere, "12", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// The peak resident memory of the process so far, MB.
double picco_mb() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return double(uso.ru_maxrss) / 1024;
}

void apri(benchmark::State& stato, const std::string& nome) {
  for (auto _ : stato) {
    modo_scelta_file = 2;
    zona_visualizza(nome);
    stato.PauseTiming();
    Form1.Image1.LoadPicture("");
    stato.ResumeTiming();
  }
  stato.counters["larghezza_mostrata"] = Form1.Picture14.Visible() ? Form1.Image1.Width() : 0;
  stato.counters["picco_MB"] = picco_mb();
}

void BM_grafico_zona_piu_lungo_creato(benchmark::State& stato) {
  tipo_mezzo = "646";
  nome_percorso = "Prato_Vaiano";
  nome_treno = "2310";
  for (auto _ : stato) {
    stato.PauseTiming();
    // The recording as the run left it in the scenario folder (the chart's corner pass
    // rewrites it).
    fs::copy_file(cartella_prova() / "zona_piu_lunga.tmp", cartella_prova() / "scenari" / "zona.tmp",
                  fs::copy_options::overwrite_existing);
    Form1.zona_estrai.Enabled(true);
    Form1.zona_inserisci.Enabled(false);
    stato.ResumeTiming();
    zona_estrai_Click();
    stato.PauseTiming();
    stato.counters["larghezza_mostrata"] = Form1.Picture14.Visible() ? Form1.Image1.Width() : 0;
    Form1.Image1.LoadPicture("");
    modo_scelta_file = 0;
    stato.ResumeTiming();
  }
  stato.counters["picco_MB"] = picco_mb();
}
BENCHMARK(BM_grafico_zona_piu_lungo_creato)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_archivio_dichiarata_enorme(benchmark::State& stato) { apri(stato, "enorme.bmp"); }
BENCHMARK(BM_archivio_dichiarata_enorme)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_archivio_grafico_piu_lungo(benchmark::State& stato) { apri(stato, "lunga.bmp"); }
BENCHMARK(BM_archivio_grafico_piu_lungo)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_archivio_rle_come_grafico(benchmark::State& stato) { apri(stato, "lunga_rle.rle"); }
BENCHMARK(BM_archivio_rle_come_grafico)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  inizializza_applicazione(argc, argv);
  const bool prepara = argc >= 2 && std::string(argv[1]) == "--prepara";
  if (prepara || !fs::exists(cartella_prova() / "zona_piu_lunga.tmp")) scrivi_cartella();
  if (prepara) {
    chiudi_applicazione();
    return 0;
  }
  prepara_programma();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  imposta_risposta_finestre(nullptr);
  chiudi_applicazione();
  return 0;
}
