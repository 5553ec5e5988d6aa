/*
 * Drives a smoothing run from the button press to the clean-up. StartStopSmoothing builds the
 * starting mesh, asks about a large one and calls RunSmoothing, which repeats SmoothingStep and
 * pumps messages in between. The two share the global flags SmoothLoopRunning and SmoothedMode,
 * through which event handlers called from inside the loop can end it.
 */
#include "mesh/smoothing_run.h"

#include <exception>

#include "layout/shared_flags.h"
#include "mesh/link_lines.h"
#include "mesh/smoothing_step.h"

namespace plicorama {

namespace {

const std::string kSmoothCaption = "Smooth";

// BuildForSmoothing for the span of one rebuild, cleared on every way out.
void RebuildForSmoothing(TSmoothingHost& Host) {
  struct TFlag {
    TFlag() { BuildForSmoothing = true; }
    ~TFlag() { BuildForSmoothing = false; }
  } flag;
  Host.RebuildSurface();
}

void EndRun(TSmoothingHost& Host) {
  SmoothLoopRunning = false;
  Host.SetSmoothCaption(kSmoothCaption);
  Host.SetSmoothButtonDown(false);
}

}  // namespace

void RunSmoothing(TSmoothingHost& Host) {
  Host.SetSmoothCaption(kSmoothCaption);
  const TSmoothingControls controls = Host.ReadSmoothingControls();
  SmoothingParams.ShowIntermediate = controls.cb_seshowintermediate;
  SmoothingParams.Iterations = controls.ud_seniter;
  TSeiffert& S = Host.Surface();
  ReadSmoothingParams(controls, S.Mesh);
  MarkKnotVertices(S.Mesh);
  for (int32_t v = 0; v < S.Mesh.NVerts; ++v) ZeroVector(S.Mesh.Verts[v].Velocity);
  MaxStepLength = 1e9;

  TSmoothingWorkspace work;
  work.Prepare(S);
  // The flags are tested again before each step because handlers run by ProcessMessages may have
  // cleared them.
  for (int32_t step = 0; step < SmoothingParams.Iterations && SmoothLoopRunning && SmoothedMode; ++step) {
    SmoothingStep(Host.Surface(), work);
    SmoothingParams.Dt *= SmoothingParams.DtFactor;
    if (SmoothingParams.ShowIntermediate) Host.RebuildSurface();
    Host.ProcessMessages();
    // A step in which no vertex moved leaves MaxStepLength at 0 and so ends the run as well.
    if (MaxStepLength < 1e-5 * SmoothingParams.AvgEdge) SmoothLoopRunning = false;
  }
  if (!SmoothingParams.ShowIntermediate && !Host.Terminating()) Host.RebuildSurface();
}

void StartStopSmoothing(TSmoothingHost& Host) {
  if (SmoothLoopRunning) {
    // The call that started the run is still on the stack; its loop sees the flag and does the
    // clean-up.
    SmoothLoopRunning = false;
    return;
  }
  TSmoothingParams& p = SmoothingParams;
  if (p.FirstRun) {
    p.FirstRun = false;
    p.AvgEdgeKnown = false;
  }
  // Without a relaxed mesh to continue from, the run starts from a new mesh
  // whose edges are not those a control change may have measured.
  if (!SmoothedMode) p.AvgEdgeKnown = false;
  Host.SetSmoothCaption(kSmoothCaption);
  // Set before the mesh is built and the question asked, so a call arriving meanwhile counts as a
  // stop and does not start a second run.
  SmoothLoopRunning = true;
  try {
    Host.SetCoarsestMesh();
    RebuildForSmoothing(Host);
    if (Host.Surface().Mesh.NVerts > kSmoothingVertexLimit &&
        !Host.AskYesCancel("Trying to smooth fine mesh. Sure?")) {
      SmoothLoopRunning = false;
      // BuildForSmoothing is clear again here, so this is an ordinary rebuild.
      Host.RebuildSurface();
      Host.SetSmoothButtonDown(false);
      return;
    }
    SmoothedMode = true;
    RunSmoothing(Host);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    try {
      EndRun(Host);
    } catch (...) {
      // The first error says what went wrong.
    }
    std::rethrow_exception(error);
  }
  EndRun(Host);
}

}  // namespace plicorama
