// The solver runs over every shipped catalogue in the build and the tests; the
// whole catalogue should take under 30 s on one core.
//   build/ci/bench/bench_levelsolve [benchmark flags]
#include <benchmark/benchmark.h>

#include <string>

#include "SolveReport.h"
#include "platform/sys/Files.h"

namespace {

std::string catalogue(const std::string& name)
{
    return pf::sys::Files::readText(std::string(OM_LEVELS_DIR) + "/" + name);
}

void BM_SolveQuest(benchmark::State& state)
{
    const std::string quest = catalogue("chapters.chap");
    for (auto _ : state)
        benchmark::DoNotOptimize(levelsolve::SolveReport::solveCatalogue(quest, false));
}

// Both labyrinths in one timed loop: a benchmark's state may be iterated only once.
void BM_SolveLabyrinths(benchmark::State& state)
{
    const std::string rainbow = catalogue("rainbow.chap");
    const std::string shadow = catalogue("shadow.chap");
    for (auto _ : state) {
        benchmark::DoNotOptimize(levelsolve::SolveReport::solveCatalogue(rainbow, true));
        benchmark::DoNotOptimize(levelsolve::SolveReport::solveCatalogue(shadow, true));
    }
}

}  // namespace

BENCHMARK(BM_SolveQuest)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SolveLabyrinths)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
