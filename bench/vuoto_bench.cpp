/*
 * Times a loop without work, which shows the harness's own overhead.
 */
#include <benchmark/benchmark.h>
static void BM_Nulla(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(0); }
BENCHMARK(BM_Nulla);
BENCHMARK_MAIN();
