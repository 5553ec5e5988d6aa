// Surface builds (knot text to finished mesh) of the table knots at the
// settings the program first shows them with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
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

// The table rows whose start-up surfaces have the most vertices.
const std::vector<int>& LargestTableKnots() {
  static const std::vector<int> rows = [] {
    if (KnotCount == 0) FillKnotTable();
    std::vector<std::pair<int32_t, int>> sizes;
    TSeiffert S;
    const TBuildControls controls;
    for (int row = 1; row <= KnotCount; ++row) {
      TParams settings = testing::StartupSettings(KnotTable[row].Braid);
      BuildSurface(KnotTable[row].Braid, S, settings, controls);
      sizes.push_back({S.Mesh.NVerts, row});
    }
    std::sort(sizes.rbegin(), sizes.rend());
    std::vector<int> largest;
    for (size_t i = 0; i < 3; ++i) largest.push_back(sizes[i].second);
    return largest;
  }();
  return rows;
}

// Rebuilds of the largest table knots, one after the other into one surface
// as the window does, at "Resolution" state.range(0) and "Catm. Clark"
// state.range(1). verts_per_s counts the vertices of the finished meshes;
// first_build_ms is the mean time of a knot's first build into the surface.
void BM_LargestKnotRebuild(benchmark::State& state) {
  const std::vector<int>& rows = LargestTableKnots();
  std::vector<TParams> settings;
  for (const int row : rows) {
    settings.push_back(testing::StartupSettings(KnotTable[row].Braid, static_cast<int>(state.range(0))));
    settings.back().CCLevels = static_cast<int32_t>(state.range(1));
  }
  TSeiffert S;
  const TBuildControls controls;
  // The window has built a surface before a slider rebuilds it: the first
  // builds, which also make the surface's storage, are timed apart.
  const auto first = std::chrono::steady_clock::now();
  for (size_t k = 0; k < rows.size(); ++k) BuildSurface(KnotTable[rows[k]].Braid, S, settings[k], controls);
  const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
  int64_t verts = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < rows.size(); ++k) {
      BuildSurface(KnotTable[rows[k]].Braid, S, settings[k], controls);
      verts += S.Mesh.NVerts;
    }
  }
  state.counters["verts_per_s"] = benchmark::Counter(static_cast<double>(verts), benchmark::Counter::kIsRate);
  state.counters["verts_per_build"] = static_cast<double>(verts) / static_cast<double>(state.iterations() * rows.size());
  state.counters["first_build_ms"] = firstMs / static_cast<double>(rows.size());
  std::string label;
  for (const int row : rows) label += (label.empty() ? "" : " ") + KnotTable[row].Name;
  state.SetLabel(label);
}
BENCHMARK(BM_LargestKnotRebuild)
    ->ArgsProduct({{2, 4}, {0, 1, 2}})
    ->ArgNames({"resolution", "cc"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
