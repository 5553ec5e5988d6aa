// One standard Catmull-Clark level of ours (SubdivideMesh, edge table
// included) against OpenMesh's uniform Catmull-Clark subdivider on the same
// closed quad mesh of a table knot. Each iteration times both on fresh
// copies of the coarse mesh; the counters give both times and their ratio.
#include <benchmark/benchmark.h>

#include <OpenMesh/Core/Mesh/PolyMesh_ArrayKernelT.hh>
#include <OpenMesh/Tools/Subdivider/Uniform/CatmullClarkT.hh>
#include <chrono>
#include <vector>

#include "knots/knot_table.h"
#include "mesh/build_surface.h"
#include "mesh/subdivision.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using OMesh = OpenMesh::PolyMesh_ArrayKernelT<>;

// The start-up surface of knot 10_3 at the given "Resolution".
TSeiffert TableKnotSurface(int resolution) {
  if (KnotCount == 0) FillKnotTable();
  int row = 1;
  while (row < KnotCount && KnotTable[row].Name != "10_3") ++row;
  TSeiffert S;
  TParams settings = testing::StartupSettings(KnotTable[row].Braid, resolution);
  BuildSurface(KnotTable[row].Braid, S, settings, TBuildControls{});
  return S;
}

OMesh ToOpenMesh(const TMesh& m, int& refused) {
  OMesh om;
  std::vector<OMesh::VertexHandle> handles;
  for (int32_t v = 0; v < m.NVerts; ++v) {
    const TVector& p = m.Verts[v].Pos;
    handles.push_back(om.add_vertex(OMesh::Point(p.X, p.Y, p.Z)));
  }
  refused = 0;
  for (int32_t f = 0; f < m.NFaces; ++f) {
    const auto& c = m.Faces[f].V;
    refused += !om.add_face(handles[c[0]], handles[c[1]], handles[c[2]], handles[c[3]]).is_valid();
  }
  return om;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// state.range(0): "Resolution" of the surface (2 gives about 10k quads, 6
// about 100k).
void BM_CatmullClarkLevel(benchmark::State& state) {
  const TSeiffert coarse = TableKnotSurface(static_cast<int>(state.range(0)));
  int refused = 0;
  const OMesh coarseOM = ToOpenMesh(coarse.Mesh, refused);
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    TMesh mesh = coarse.Mesh;
    const auto t0 = Clock::now();
    SubdivideMesh(mesh, true, true);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(mesh.NFaces);
    OMesh om = coarseOM;
    const auto t2 = Clock::now();
    OpenMesh::Subdivider::Uniform::CatmullClarkT<OMesh> subdivider;
    subdivider.attach(om);
    subdivider(1);
    subdivider.detach();
    const auto t3 = Clock::now();
    benchmark::DoNotOptimize(om.n_faces());
    ours += Seconds(t0, t1);
    theirs += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t0, t1) + Seconds(t2, t3));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["quads"] = coarse.Mesh.NFaces;
  state.counters["refused_by_openmesh"] = refused;
  state.counters["ours_ms"] = 1e3 * ours / n;
  state.counters["openmesh_ms"] = 1e3 * theirs / n;
  state.counters["openmesh_per_ours"] = theirs / ours;
}
BENCHMARK(BM_CatmullClarkLevel)->Arg(2)->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plicorama

BENCHMARK_MAIN();
