// Parsing and the stacked skeleton of every table knot.
#include <benchmark/benchmark.h>

#include "knots/knot_table.h"
#include "knots/knot_text.h"
#include "layout/stacked_layout.h"

namespace plicorama {
namespace {

void BM_StackedSkeletonOfAllTableKnots(benchmark::State& state) {
  if (KnotCount == 0) FillKnotTable();
  TSeiffert S;
  const TParams settings = DefaultParams();
  for (auto _ : state) {
    for (int row = 1; row <= KnotCount; ++row) {
      ParseKnotText(KnotTable[row].Braid, {}, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
      BuildStackedLayout(S, settings);
    }
    benchmark::DoNotOptimize(S.NDisks);
  }
  state.SetItemsProcessed(state.iterations() * KnotCount);
}
BENCHMARK(BM_StackedSkeletonOfAllTableKnots);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
