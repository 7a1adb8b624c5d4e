// The drawing core's speed: the SVG of a sheet of 300 pieces, and a part's drawing made from
// its program text.
#include <benchmark/benchmark.h>

#include "drawing/svg_writer.h"
#include "support/sheet_of_pieces.h"

namespace {

using namespace talmiro;

void SvgOf300Pieces(benchmark::State& state) {
  const drawing::Picture picture = bench::SheetOfPieces();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = drawing::WriteSvg(picture);
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SvgOf300Pieces)->Unit(benchmark::kMillisecond);

void PartDrawingFromItsCode(benchmark::State& state) {
  for (auto _ : state) {
    const drawing::Symbol symbol = drawing::PartSymbol(bench::BenchPart(140, 90));
    benchmark::DoNotOptimize(symbol.shapes.data());
  }
}
BENCHMARK(PartDrawingFromItsCode)->Unit(benchmark::kMicrosecond);

}  // namespace
