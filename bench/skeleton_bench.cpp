// Parsing and the skeletons of every table knot in each layout, and the
// holes of their closed braids.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "knots/knot_table.h"
#include "knots/knot_text.h"
#include "layout/braid_holes.h"
#include "layout/flat_layout.h"
#include "layout/split_layout.h"
#include "layout/stacked_layout.h"

namespace plicorama {
namespace {

// The table rows, parsed once.
std::vector<TSeiffert> ParsedTableKnots() {
  if (KnotCount == 0) FillKnotTable();
  std::vector<TSeiffert> knots(KnotCount);
  for (int row = 1; row <= KnotCount; ++row) {
    TSeiffert& S = knots[row - 1];
    ParseKnotText(KnotTable[row].Braid, {}, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
  }
  return knots;
}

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

void BM_FlatSkeletonOfAllTableKnots(benchmark::State& state) {
  std::vector<TSeiffert> knots = ParsedTableKnots();
  const TParams settings = DefaultParams();
  for (auto _ : state) {
    for (TSeiffert& S : knots) BuildFlatLayout(S, settings);
    benchmark::DoNotOptimize(knots.back().NDisks);
  }
  state.SetItemsProcessed(state.iterations() * KnotCount);
}
BENCHMARK(BM_FlatSkeletonOfAllTableKnots);

// Split at 2 with the rotation search on, as the program builds it.
void BM_SplitSkeletonOfAllTableKnots(benchmark::State& state) {
  std::vector<TSeiffert> knots = ParsedTableKnots();
  TParams settings = DefaultParams();
  settings.SplitAt = 2;
  TSplitRotations rotations;
  for (auto _ : state) {
    for (TSeiffert& S : knots) BuildSplitLayout(S, settings, rotations);
    benchmark::DoNotOptimize(knots.back().NDisks);
  }
  state.SetItemsProcessed(state.iterations() * KnotCount);
}
BENCHMARK(BM_SplitSkeletonOfAllTableKnots);

// Hole numbering and tracing, each knot in a fresh grid state as a grid
// build has it; state.range(0) 0 takes every table row, otherwise only the
// rows whose braid has that many crossings.
void BM_BraidHoles(benchmark::State& state) {
  std::vector<TSeiffert> knots;
  for (TSeiffert& S : ParsedTableKnots())
    if (state.range(0) == 0 || S.NCross == state.range(0)) knots.push_back(std::move(S));
  const TParams settings = DefaultParams();
  for (auto _ : state) {
    for (TSeiffert& S : knots) {
      auto St = std::make_unique<TFlatGridState>(S, settings);
      BuildBraidHoleGrid(*St);
      FindBraidHoles(*St);
      benchmark::DoNotOptimize(St->NHoles);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(knots.size()));
  state.counters["knots"] = static_cast<double>(knots.size());
}
BENCHMARK(BM_BraidHoles)->Arg(0)->Arg(14);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
