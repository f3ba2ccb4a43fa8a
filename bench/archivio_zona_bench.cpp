// Opening a picture of the zone archive in the chart viewer, as the archive chooser's OK does,
// on a folder holding the program's texts and chart templates: the 119-byte bitmap whose header
// declares 32,768 x 2,048 px, the whole chart of the longest recording (63,640 x 500 px,
// 95 MB), and a 64-byte run-length bitmap declaring the chart's size. One opening per
// iteration. For the memory of an opening alone: write the folder first (--prepara), then run
// one benchmark at a time under /usr/bin/time -v (--benchmark_filter=
// BM_archivio_dichiarata_enorme, BM_archivio_grafico_piu_lungo or BM_archivio_rle_come_grafico).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "documents/grafico_zona.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/eventi.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"

using namespace vardomix;

namespace {

namespace fs = std::filesystem;

fs::path cartella_prova() { return fs::temp_directory_path() / "vardomix_archivio_zona_bench"; }

void scrivi_cartella() {
  const fs::path c = cartella_prova();
  std::error_code e;
  fs::remove_all(c, e);
  fs::create_directories(c / "Zone" / "temp");
  fs::create_directories(c / "help");
  fs::create_directories(c / "bmp");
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
}

void prepara_programma() {
  imposta_cartella_base(cartella_prova().string());
  percorso_programma = cartella_base();
  collega_form1();
  carica_testi();
  imposta_risposta_finestre([](const std::string&, int stile, const std::string&) { return risposta_predefinita(stile); });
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
}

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
  if (prepara || !fs::exists(cartella_prova() / "Zone" / "lunga.bmp")) scrivi_cartella();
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
