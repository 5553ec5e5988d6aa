// Parsing and the stacked skeleton of every table knot.
#include <benchmark/benchmark.h>

#include "knots/knot_table.h"
#include "mesh/build_surface.h"

namespace plicorama {
namespace {

void BM_StackedSkeletonOfAllTableKnots(benchmark::State& state) {
  if (KnotCount == 0) FillKnotTable();
  TSeiffert S;
  TParams settings = DefaultParams();
  const TBuildControls controls;
  for (auto _ : state) {
    for (int row = 1; row <= KnotCount; ++row) BuildSurface(KnotTable[row].Braid, S, settings, controls);
    benchmark::DoNotOptimize(S.NDisks);
  }
  state.SetItemsProcessed(state.iterations() * KnotCount);
}
BENCHMARK(BM_StackedSkeletonOfAllTableKnots);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
