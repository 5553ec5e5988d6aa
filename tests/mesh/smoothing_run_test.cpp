/*
 * Drives whole smoothing runs through StartStopSmoothing with a fake host in place of the main
 * window. The run calls back into the host to rebuild the surface, ask questions and process
 * messages; the fake counts those calls, and its OnEvents script plays the user in the middle of a
 * run. Tests then compare the counts, the window state and the global flags with what the run
 * should leave behind. Those flags and SmoothingParams outlive a run, so the fixture resets them
 * around each test, and tests that loop over cases reset them again for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "mesh/smoothing_run.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/smoothing_surface.h"

namespace plicorama {
namespace {

// The main window as the run sees it: a knot text with a "Resolution"
// setting, rebuilt for real, with a script of what happens while events are
// processed.
class TFakeHost : public TSmoothingHost {
 public:
  TSeiffert S;
  std::string Text = "AAA";
  int32_t Resolution = 2;
  int32_t SyntheticVertices = -1;  // >= 0: rebuilds make an edgeless mesh of this many vertices
  TSmoothingControls Controls;
  bool Answer = true;
  bool Terminated = false;
  int FailingRebuild = -1;  // this rebuild (1 the first) throws
  std::function<void(TFakeHost&)> OnEvents;

  // A run processes messages once per step, so the tests read Pumps as the number of steps taken.
  int Rebuilds = 0, Pumps = 0;
  std::vector<bool> SmoothingBuilds;  // BuildForSmoothing at each rebuild
  std::vector<std::string> Asked;
  std::string Caption;
  bool ButtonDown = true;  // the click has pressed it

  TSeiffert& Surface() override { return S; }
  TSmoothingControls ReadSmoothingControls() override { return Controls; }
  void RebuildSurface() override {
    ++Rebuilds;
    // Recorded before the possible throw, so a failing rebuild is counted too.
    SmoothingBuilds.push_back(BuildForSmoothing);
    if (Rebuilds == FailingRebuild) throw RangeError("rebuild failed");
    // Gives a mesh of a chosen size without building a surface. Starting from an empty mesh drops
    // the old edges, so no force acts and a run on it ends after one step.
    if (SyntheticVertices >= 0) {
      S.Mesh = TMesh{};
      S.Mesh.Verts.SetLength(SyntheticVertices);
      S.Mesh.NVerts = SyntheticVertices;
      return;
    }
    TParamsState state;
    // The two global flags have to reach the build: while SmoothedMode is set, a rebuild keeps the
    // relaxed positions instead of starting again from the knot.
    state.SmoothedMode = SmoothedMode;
    state.BuildForSmoothing = BuildForSmoothing;
    TParams settings = ParamsFromControls(testing::StartupControls(testing::CrossingsOf(Text), Resolution), state);
    BuildSurface(Text, S, settings, TBuildControls{});
  }
  // Changes only the setting; the mesh follows at the next RebuildSurface.
  void SetCoarsestMesh() override { Resolution = 1; }
  bool AskYesCancel(const std::string& Warning) override {
    Asked.push_back(Warning);
    return Answer;
  }
  void SetSmoothCaption(const std::string& C) override { Caption = C; }
  void SetSmoothButtonDown(bool Down) override { ButtonDown = Down; }
  void ProcessMessages() override {
    // Counted before the script runs, so a script sees 1 during the first step. The script may
    // call StartStopSmoothing on the same host, as a second press of the button would.
    ++Pumps;
    if (OnEvents) OnEvents(*this);
  }
  bool Terminating() const override { return Terminated; }
};

class SmoothingRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
  static void ResetProgramState() {
    SmoothLoopRunning = false;
    SmoothedMode = false;
    BuildForSmoothing = false;
    SmoothingParams = TSmoothingParams{};
  }
  // The run ended and left the window as after any run.
  void ExpectEnded(const char* what) {
    // SmoothedMode is left out of these checks because a run may end with it set or cleared,
    // depending on how it was stopped.
    EXPECT_FALSE(SmoothLoopRunning) << what;
    EXPECT_FALSE(BuildForSmoothing) << what;
    EXPECT_FALSE(host_.ButtonDown) << what;
    EXPECT_EQ(host_.Caption, "Smooth") << what;
  }
  TFakeHost host_;
};

TEST_F(SmoothingRunTest, ARunStartsFromTheCoarsestMeshBuiltForSmoothing) {
  host_.Controls.ud_seniter = 2;
  host_.Controls.cb_seshowintermediate = false;
  StartStopSmoothing(host_);
  ExpectEnded("two steps");
  EXPECT_TRUE(SmoothedMode) << "the relaxed mesh stays";
  EXPECT_EQ(host_.Resolution, 1);
  // The rebuild at the end must still show the coarse mesh made for smoothing, so its vertex count
  // has to match.
  EXPECT_EQ(host_.S.Mesh.NVerts, testing::SmoothingSurface("AAA").Mesh.NVerts);
  EXPECT_EQ(host_.SmoothingBuilds, (std::vector<bool>{true, false})) << "the start and the one rebuild at the end";
  EXPECT_EQ(host_.Pumps, 2);
  EXPECT_TRUE(host_.Asked.empty());
  EXPECT_FALSE(SmoothingParams.FirstRun);
  EXPECT_MESH_VALID(host_.S, "after the run");
}

TEST_F(SmoothingRunTest, ARunEndsWhenNothingMovesOrTheStepLimitIsReached) {
  struct Case {
    const char* what;
    int32_t attraction, repulsion, decay, iterations;
    bool showIntermediate;
    int steps;
  };
  // The first case stops after one step because nothing moved. In the second, the decay takes Dt
  // to 0, so step 2 moves nothing and is the last. The other two reach the limit of 3.
  for (const Case& c : std::vector<Case>{
           {"no force: the first step moves nothing", 0, 0, 10, 100, true, 1},
           {"Dt decays to 0 after the first step", 10, 10, 1000, 100, false, 2},
           {"the step limit", 10, 10, 10, 3, true, 3},
           {"the step limit, shown at the end only", 10, 10, 10, 3, false, 3},
       }) {
    ResetProgramState();
    host_ = TFakeHost{};
    host_.Controls.ud_hatr = c.attraction;
    host_.Controls.ud_krep = c.repulsion;
    host_.Controls.ud_dtfac = c.decay;
    host_.Controls.ud_seniter = c.iterations;
    host_.Controls.cb_seshowintermediate = c.showIntermediate;
    double firstStep = -1;
    host_.OnEvents = [&](TFakeHost& h) {
      // MaxStepLength is a global that later steps overwrite, so the first value has to be caught
      // here. The starting -1 makes the check below fail if this never ran.
      if (h.Pumps == 1) firstStep = MaxStepLength;
    };
    StartStopSmoothing(host_);
    ExpectEnded(c.what);
    EXPECT_EQ(host_.Pumps, c.steps) << c.what;
    // One rebuild at the start, then one per step when steps are shown, or a single one at the
    // end: three steps give 4 or 2.
    EXPECT_EQ(host_.Rebuilds, 1 + (c.showIntermediate ? c.steps : 1)) << c.what;
    // A run that stopped short of the limit must have done so because its last step was below a
    // hundred-thousandth of the average edge.
    if (c.steps < c.iterations) {
      EXPECT_LT(MaxStepLength, 1e-5 * SmoothingParams.AvgEdge) << c.what;
    }
    if (c.steps > 1) {
      EXPECT_GT(firstStep, 0) << c.what << ": the first step moved the surface";
    }
  }
}

TEST_F(SmoothingRunTest, EveryWayOfStoppingEndsTheRunAtItsNextTest) {
  struct Case {
    const char* what;
    std::function<void(TFakeHost&)> event;
    bool finalRebuild;  // shown once more at the end (no intermediate results)
  };
  const std::vector<Case> cases = {
      {"Smooth pressed again", [](TFakeHost& h) { StartStopSmoothing(h); }, true},
      {"Reset", [](TFakeHost&) { SmoothLoopRunning = false, SmoothedMode = false; }, true},
      {"Refine", [](TFakeHost&) { SmoothLoopRunning = false; }, true},
      {"Weak",
       [](TFakeHost& h) {
         // This event refills the parameters in the middle of a run as well as stopping it; the
         // checks after the loop make sure the values do not leak into later runs.
         h.Controls.ud_alpha = kWeakRepulsion.ud_alpha;
         h.Controls.ud_damp = kWeakRepulsion.ud_damp;
         ReadSmoothingParams(h.Controls, h.S.Mesh);
         SmoothLoopRunning = false;
       },
       true},
      {"a new knot", [](TFakeHost&) { SmoothedMode = false; }, true},
      {"the roller coaster started", [](TFakeHost&) { SmoothLoopRunning = false; }, true},
      {"the main window closed",
       [](TFakeHost& h) {
         SmoothLoopRunning = false;
         SmoothedMode = false;
         // The window is going away, so the run must not rebuild once more and the count stays at
         // the one from the start.
         h.Terminated = true;
       },
       false},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    // The new host has an empty script and default controls, so the script has to be assigned
    // after this line.
    host_ = TFakeHost{};
    host_.Controls.cb_seshowintermediate = false;
    host_.OnEvents = [&](TFakeHost& h) {
      if (h.Pumps == 2) c.event(h);
    };
    StartStopSmoothing(host_);
    ExpectEnded(c.what);
    EXPECT_EQ(host_.Pumps, 2) << c.what;
    EXPECT_EQ(host_.Rebuilds, c.finalRebuild ? 2 : 1) << c.what;
  }
  // The cases after "Weak" started from default controls, so the exponent and damping it set must
  // have been replaced.
  EXPECT_EQ(EdgeKindParams[kKnotPair].Alpha, 0);
  EXPECT_DOUBLE_EQ(SmoothingParams.Damping, 0.2);
}

TEST_F(SmoothingRunTest, AControlChangedDuringARunActsFromTheNextStep) {
  host_.Controls.ud_seniter = 3;
  host_.OnEvents = [](TFakeHost& h) {
    // Acts at the first step only; a refill at each step would restart Dt each time and hide the
    // decay.
    if (h.Pumps != 1) return;
    h.Controls.ud_sedt = 300;
    ReadSmoothingParams(h.Controls, h.S.Mesh);
  };
  StartStopSmoothing(host_);
  EXPECT_EQ(host_.Pumps, 3);
  EXPECT_DOUBLE_EQ(SmoothingParams.Dt, 3.0 * 0.99 * 0.99) << "Dt restarted from the new time step and decayed twice";
}

TEST_F(SmoothingRunTest, AFineMeshAsksFirstAndCancelLeavesTheSmoothedStateAlone) {
  struct Case {
    int32_t vertices;
    bool answer, smoothedBefore;
    bool asked, runs;
  };
  // A mesh of exactly the limit runs without a question and one more vertex triggers it. The last
  // two cases differ in SmoothedMode beforehand, which Cancel must leave as it was.
  for (const Case& c : std::vector<Case>{{kSmoothingVertexLimit, false, false, false, true},
                                         {kSmoothingVertexLimit + 1, true, false, true, true},
                                         {kSmoothingVertexLimit + 1, false, false, true, false},
                                         {kSmoothingVertexLimit + 1, false, true, true, false}}) {
    const std::string what = std::to_string(c.vertices) + " vertices, answer " + (c.answer ? "Yes" : "Cancel") +
                             (c.smoothedBefore ? ", smoothed before" : "");
    ResetProgramState();
    host_ = TFakeHost{};
    host_.SyntheticVertices = c.vertices;
    host_.Answer = c.answer;
    SmoothedMode = c.smoothedBefore;
    StartStopSmoothing(host_);
    ExpectEnded(what.c_str());
    EXPECT_EQ(host_.Asked, c.asked ? std::vector<std::string>{"Trying to smooth fine mesh. Sure?"}
                                   : std::vector<std::string>{})
        << what;
    EXPECT_EQ(host_.Pumps, c.runs ? 1 : 0) << what;
    EXPECT_EQ(SmoothedMode, c.runs || c.smoothedBefore) << what;
    if (!c.runs) {
      // The mesh has already been rebuilt for smoothing when the question comes, so Cancel needs a
      // second rebuild with the flag off.
      EXPECT_EQ(host_.SmoothingBuilds, (std::vector<bool>{true, false})) << what << ": rebuilt after Cancel";
    }
  }
}

TEST_F(SmoothingRunTest, TheEdgeLengthIsMeasuredOnTheMeshTheRunStartsFrom) {
  // A control changed after a new knot measures the fine mesh on screen.
  host_.Text = "AbAb";
  host_.Resolution = 3;
  host_.RebuildSurface();
  SmoothingParams.FirstRun = false;
  // Leaves the length of the fine mesh marked as known, a stale value that the run must replace
  // with its own measurement.
  ReadSmoothingParams(host_.Controls, host_.S.Mesh);
  const double fine = SmoothingParams.AvgEdge;
  const double coarse = ComputeAverageEdgeLength(testing::SmoothingSurface("AbAb").Mesh);
  // Without a clear gap between the two lengths the check below could pass with the wrong one.
  ASSERT_GT(coarse, 1.5 * fine);

  double atStart = 0;
  host_.Controls.ud_seniter = 1;
  host_.OnEvents = [&](TFakeHost&) { atStart = SmoothingParams.AvgEdge; };
  StartStopSmoothing(host_);
  EXPECT_DOUBLE_EQ(atStart, coarse);

  // Continuing from the relaxed mesh keeps the length (as Refine left it).
  SmoothingParams.AvgEdge = coarse / 2;
  // SmoothedMode is still set from the first run, so this one continues. Half the length differs
  // from what a new measurement would give, which shows that nothing was measured again.
  StartStopSmoothing(host_);
  EXPECT_DOUBLE_EQ(atStart, coarse / 2);
  EXPECT_EQ(host_.Resolution, 1);
}

TEST_F(SmoothingRunTest, AnErrorEndsTheRunAndReachesTheCaller) {
  // Rebuild 1 is the start. With each step shown, rebuild 3 follows the second step, so the error
  // arises inside the loop, and flags, button and caption must still be restored before it reaches
  // the caller.
  for (const int failing : {1, 3}) {
    ResetProgramState();
    host_ = TFakeHost{};
    host_.FailingRebuild = failing;  // the start, or a rebuild during the run
    EXPECT_THROW(StartStopSmoothing(host_), RangeError) << "rebuild " << failing;
    ExpectEnded("failed");
  }
}

TEST_F(SmoothingRunTest, TheRelaxedMeshSurvivesRebuildsUntilANewKnot) {
  host_.Controls.ud_seniter = 5;
  StartStopSmoothing(host_);
  // Kept for comparison, because the rebuilds below work on the host's surface.
  const TSeiffert relaxed = host_.S;
  host_.RebuildSurface();
  for (int32_t v = 0; v < relaxed.Mesh.NVerts; ++v)
    ASSERT_EQ(host_.S.Mesh.Verts[v].Pos.X, relaxed.Mesh.Verts[v].Pos.X) << "vertex " << v;
  // Clearing the flag is what lets the next rebuild discard the relaxed positions.
  SmoothedMode = false;  // NewKnot
  host_.RebuildSurface();
  const TSeiffert fresh = testing::SmoothingSurface("AAA");
  ASSERT_EQ(host_.S.Mesh.NVerts, fresh.Mesh.NVerts);
  bool moved = false;
  for (int32_t v = 0; v < relaxed.Mesh.NVerts; ++v) moved |= relaxed.Mesh.Verts[v].Pos.X != fresh.Mesh.Verts[v].Pos.X;
  EXPECT_TRUE(moved) << "the run moved the mesh, and the new knot's rebuild undoes it";
}

}  // namespace
}  // namespace plicorama
