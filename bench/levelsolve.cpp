// The solver runs over every shipped catalogue in the build and the tests; the
// whole catalogue should take under 30 s on one core.
#include <benchmark/benchmark.h>

#include <string>

#include "SolveReport.h"
#include "platform/sys/Files.h"

namespace {

void solveCatalogue(benchmark::State& state, const std::string& name, bool bonus) {
    const std::string text = pf::sys::Files::readText(std::string(OM_LEVELS_DIR) + "/" + name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(levelsolve::SolveReport::solveCatalogue(text, bonus));
    }
}

void BM_SolveQuest(benchmark::State& state) {
    solveCatalogue(state, "chapters.chap", false);
}

void BM_SolveLabyrinths(benchmark::State& state) {
    solveCatalogue(state, "rainbow.chap", true);
    solveCatalogue(state, "shadow.chap", true);
}

} // namespace

BENCHMARK(BM_SolveQuest)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SolveLabyrinths)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
