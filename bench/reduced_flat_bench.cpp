// The whole reduced-flat build (knot text to normals) of the largest table
// rows, those of 14 crossings and 10 holes, at the sizes of the "Disks"
// preset and, with T-joints, of the "Ribbons" preset.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "knots/knot_table.h"
#include "mesh/build_surface.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

std::vector<std::string> LargestRowBraids() {
  if (KnotCount == 0) FillKnotTable();
  std::vector<std::string> braids;
  for (const char* name : {"9_35", "10_68", "10_74", "10_97", "10_101", "10_120"})
    for (int row = 1; row <= KnotCount; ++row)
      if (KnotTable[row].Name == name) braids.push_back(KnotTable[row].Braid);
  return braids;
}

// Each iteration builds the six rows; state.range(0) is 1 for T-joints. The
// counters give the median and the largest single build over all
// iterations, in milliseconds.
void BM_ReducedFlatLargestRows(benchmark::State& state) {
  const bool tJoints = state.range(0) != 0;
  const std::vector<std::string> braids = LargestRowBraids();
  const TParams preset = ParamsFromControls(testing::ReducedFlatControls(2, tJoints), {});
  TSeiffert S;
  const TBuildControls controls;
  std::vector<double> ms;
  int64_t gridBuilds = 0;
  for (auto _ : state) {
    for (const std::string& braid : braids) {
      TParams settings = preset;  // the build writes TJoints back
      const auto start = std::chrono::steady_clock::now();
      BuildSurface(braid, S, settings, controls);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      gridBuilds += S.NDisks != 2 * S.NCross;
    }
    benchmark::DoNotOptimize(S.Mesh.NFaces);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
  // Every build of these rows keeps the grid skeleton: 1.
  state.counters["grid_share"] = static_cast<double>(gridBuilds) / static_cast<double>(ms.size());
  state.SetItemsProcessed(static_cast<int64_t>(ms.size()));
}
BENCHMARK(BM_ReducedFlatLargestRows)->ArgName("tjoints")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
