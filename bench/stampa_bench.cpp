// Printing a long text document as the viewer does (fixed pitch, lines wider than the paper
// broken at blanks): 550 lines, 63 KB, the longest line 1,867 characters, to a PDF file in a
// temporary folder. Run with QT_QPA_PLATFORM=offscreen on a system without a printer.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

#include "platform/eventi.h"
#include "platform/stampa.h"

using namespace vardomix;

namespace {

std::string documento_lungo() {
  std::string testo;
  uint32_t seme = 12345;
  const auto caso = [&](uint32_t n) {
    seme = seme * 1103515245u + 12345u;
    return (seme >> 16) % n;
  };
  for (int r = 0; r < 550; ++r) {
    const size_t lunghezza = r == 300 ? 1867 : 20 + caso(180);
    std::string riga;
    while (riga.size() < lunghezza) {
      if (!riga.empty()) riga += ' ';
      const size_t parola = 1 + caso(11);
      for (size_t k = 0; k < parola; ++k) riga += char('a' + caso(26));
    }
    riga.resize(lunghezza);
    testo += riga + "\r\n";
  }
  return testo;
}

void BM_stampa_testo_lungo(benchmark::State& stato) {
  if (stampante_installata()) {
    stato.SkipWithError("this system has a printer: the benchmark would print on it");
    return;
  }
  QTemporaryDir cartella;
  imposta_cartella_pdf(cartella.path().toStdString());
  const std::string testo = documento_lungo();
  for (auto _ : stato) {
    Printer.FontName = "Courier New";
    Printer.FontSize = 10;
    Printer.ScaleLeft = -Printer.ScaleWidth() / 40;
    Printer.CurrentX = Printer.CurrentY = 0;
    Printer.Print(testo);
    if (!Printer.EndDoc()) {
      stato.SkipWithError("the PDF file was not written");
      break;
    }
    stato.PauseTiming();
    QDir(cartella.path()).removeRecursively();
    QDir().mkpath(cartella.path());
    stato.ResumeTiming();
  }
  stato.SetBytesProcessed(int64_t(stato.iterations()) * int64_t(testo.size()));
}
BENCHMARK(BM_stampa_testo_lungo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  inizializza_applicazione(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  chiudi_applicazione();
  return 0;
}
