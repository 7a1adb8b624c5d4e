// The nesting engine's packing on a large run: 200 rows of 10 pieces each, random rectangles
// of 50 to 600 mm on 2500 x 1250 sheets, with the engine's default gap and margin and without
// them. The counters give the sheets used, the area lower bound (total part area over the
// sheet area, rounded up), their ratio and the mean usage of the sheets.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/nesting.h"

namespace {

using namespace talmiro::engines;

std::vector<NestPart> RandomParts(unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> side(50, 600);
  std::vector<NestPart> parts;
  for (int row = 0; row < 200; ++row) {
    NestPart p;
    p.w = side(random) * 1000;
    p.h = side(random) * 1000;
    p.rotation = 1;
    p.quantity = 10;
    parts.push_back(p);
  }
  return parts;
}

void Run(benchmark::State& state, const NestSettings& settings) {
  const std::vector<NestPart> parts = RandomParts(static_cast<unsigned>(state.range(0)));
  const NestSheet sheet{2'500'000, 1'250'000, 0};
  NestOutcome outcome;
  for (auto _ : state) {
    outcome = Nest(parts, {&sheet, 1}, settings);
    benchmark::DoNotOptimize(outcome);
  }
  int sheets = 0;
  int placed = 0;
  double usage = 0;
  for (const NestPattern& p : outcome.patterns) {
    sheets += p.sheets;
    usage += p.sheets * static_cast<double>(p.netArea) / (2'500'000.0 * 1'250'000.0);
  }
  for (const int n : outcome.placed) placed += n;
  const int bound = SheetLowerBound(parts, sheet);
  state.counters["pieces"] = placed;
  state.counters["patterns"] = static_cast<double>(outcome.patterns.size());
  state.counters["sheets"] = sheets;
  state.counters["bound"] = bound;
  state.counters["sheets/bound"] = bound > 0 ? static_cast<double>(sheets) / bound : 0;
  state.counters["mean_usage_%"] = sheets > 0 ? 100.0 * usage / sheets : 0;
}

void BM_NestDefaultGap(benchmark::State& state) { Run(state, NestSettings{}); }
void BM_NestNoGap(benchmark::State& state) { Run(state, NestSettings{0, 0}); }

BENCHMARK(BM_NestDefaultGap)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_NestNoGap)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
