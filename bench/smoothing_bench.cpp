// One step of the dynamic smoothing on the default knot's surface at
// "Resolution" 3 (3926 vertices, 456 on the knot, just under the size at
// which a run asks first), with the default controls: ours against a plain
// single-threaded loop written from the force formulas
// (tests/support/plain_smoothing_step.h). BM_StepRatio times both on the
// same starting mesh within one run and reports plain / ours as "ratio".
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "mesh/smoothing_step.h"
#include "tests/support/plain_smoothing_step.h"
#include "tests/support/smoothing_surface.h"

namespace plicorama {
namespace {

struct TStart {
  TSeiffert S = testing::SmoothingSurface("AbAb", 3);
  std::vector<TVector> Pos, Velocity;
  TStart() {
    SmoothingParams = TSmoothingParams{};
    ReadSmoothingParams(TSmoothingControls{}, S.Mesh);
    for (int32_t v = 0; v < S.Mesh.NVerts; ++v) {
      Pos.push_back(S.Mesh.Verts[v].Pos);
      Velocity.push_back(S.Mesh.Verts[v].Velocity);
    }
  }
  // Back to the mesh the steps start from.
  void Restore() {
    for (int32_t v = 0; v < S.Mesh.NVerts; ++v) {
      S.Mesh.Verts[v].Pos = Pos[v];
      S.Mesh.Verts[v].Velocity = Velocity[v];
    }
  }
};

TStart& Start() {
  static TStart start;
  return start;
}

// Ours with state.range(0) threads (0: every hardware thread).
void BM_Step(benchmark::State& state) {
  TStart& start = Start();
  TSmoothingWorkspace work(static_cast<int32_t>(state.range(0)));
  work.Prepare(start.S);
  for (auto _ : state) {
    state.PauseTiming();
    start.Restore();
    state.ResumeTiming();
    SmoothingStep(start.S, work);
    benchmark::DoNotOptimize(MaxStepLength);
  }
  state.counters["threads"] = work.Pool.Threads();
  state.counters["vertices"] = start.S.Mesh.NVerts;
  state.counters["knot_vertices"] = static_cast<double>(work.Knots.size());
}
BENCHMARK(BM_Step)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainStep(benchmark::State& state) {
  TStart& start = Start();
  for (auto _ : state) {
    state.PauseTiming();
    start.Restore();
    state.ResumeTiming();
    testing::PlainSmoothingStep(start.S);
    benchmark::DoNotOptimize(MaxStepLength);
  }
}
BENCHMARK(BM_PlainStep)->Unit(benchmark::kMillisecond);

// Both, alternately, from the same mesh: the ratio of their times.
void BM_StepRatio(benchmark::State& state) {
  TStart& start = Start();
  TSmoothingWorkspace work;
  work.Prepare(start.S);
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, plain{};
  for (auto _ : state) {
    start.Restore();
    auto t0 = Clock::now();
    SmoothingStep(start.S, work);
    ours += Clock::now() - t0;
    start.Restore();
    t0 = Clock::now();
    testing::PlainSmoothingStep(start.S);
    plain += Clock::now() - t0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
  state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
  state.counters["ratio"] = std::chrono::duration<double>(plain) / std::chrono::duration<double>(ours);
  state.counters["threads"] = work.Pool.Threads();
}
BENCHMARK(BM_StepRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
