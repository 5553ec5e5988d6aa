// Surface builds (knot text to finished mesh) of the table knots at the
// settings the program first shows them with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "knots/knot_table.h"
#include "mesh/build_surface.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

// Each iteration builds all table knots in the layout state.range(0)
// (0 stacked, 1 flat, 4 split at 2); the counters give the median and the
// largest single build time of the last iteration, in milliseconds.
void BM_TableKnotSurfaces(benchmark::State& state) {
  if (KnotCount == 0) FillKnotTable();
  const auto layout = static_cast<testing::TLayoutChoice>(state.range(0));
  std::vector<TParams> settings;
  for (int row = 1; row <= KnotCount; ++row) settings.push_back(testing::StartupSettings(KnotTable[row].Braid, 2, layout));
  TSeiffert S;
  const TBuildControls controls;
  TSplitRotations rotations;
  std::vector<double> ms(KnotCount);
  for (auto _ : state) {
    for (int row = 1; row <= KnotCount; ++row) {
      const auto start = std::chrono::steady_clock::now();
      BuildSurface(KnotTable[row].Braid, S, settings[row - 1], controls, rotations);
      ms[row - 1] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    benchmark::DoNotOptimize(S.Mesh.NFaces);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  state.counters["median_ms"] = sorted[sorted.size() / 2];
  state.counters["max_ms"] = sorted.back();
  state.counters["max_row"] = static_cast<double>(std::max_element(ms.begin(), ms.end()) - ms.begin() + 1);
  state.SetItemsProcessed(state.iterations() * KnotCount);
}
BENCHMARK(BM_TableKnotSurfaces)->Arg(testing::kStacked)->Arg(testing::kFlat)->Arg(testing::kSplit)->Unit(benchmark::kMillisecond);

// One knot at a time, for profiling a single build.
void BM_DefaultKnotSurface(benchmark::State& state) {
  TSeiffert S;
  TParams settings = testing::StartupSettings("AbAb");
  const TBuildControls controls;
  for (auto _ : state) {
    BuildSurface("AbAb", S, settings, controls);
    benchmark::DoNotOptimize(S.Mesh.NFaces);
  }
}
BENCHMARK(BM_DefaultKnotSurface)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
