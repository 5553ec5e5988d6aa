// The roller coaster on fixture link lines, with a clock stepped by hand.
#include "view/race.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/tick_counter.h"
#include "view/race_loop.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

// A surface of one link line through N points on a circle of radius 1 round
// the origin, tilted so that z = Tilt * x, with normals (0, 0, 1).
TSeiffert CircleLink(int32_t N, double Tilt = 0) {
  // Points and vertices share their numbering, so segment k is shaped by vertices k to k + 3,
  // wrapped at N. With N = 40, vertex 10 lies at a quarter turn, at (0, 1, 0) whatever the tilt,
  // since z follows the cosine.
  TSeiffert s;
  s.Mesh.Verts.SetLength(N);
  s.Mesh.NVerts = N;
  s.NLinks = 1;
  s.Links.SetLength(1);
  s.Links[0].NPoints = N;
  s.Links[0].Points.SetLength(N);
  for (int32_t i = 0; i < N; ++i) {
    const double a = 2 * std::numbers::pi * i / N;
    SetVector(s.Mesh.Verts[i].Pos, std::cos(a), std::sin(a), Tilt * std::cos(a));
    SetVector(s.Mesh.Verts[i].Normal, 0, 0, 1);
    s.Links[0].Points[i] = i;
  }
  return s;
}

// The ride lives in globals such as Race and RacePrevPos, so a ride left by one test would carry
// into the next. The fixture clears them on both sides of a test and drives time through now_,
// which makes a frame's length exact.
class RaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    now_ = 1000;
    SetTickSource([this] { return now_; });
    Reset();
    // The base is the time from which the next frame is measured; equal to the clock, it gives the
    // first Step exactly its own Ms.
    RaceTickBase = now_;
  }
  void TearDown() override {
    // The installed function captures this fixture, which is destroyed after the test, so it must
    // not stay behind as the tick source.
    SetTickSource(nullptr);
    Reset();
  }
  static void Reset() {
    Race = TRaceState{};
    RacePrevPos = TVector{};
    ImageScale = 0;
  }
  // One frame of Ms milliseconds.
  bool Step(const TSeiffert& S, uint32_t Ms) {
    now_ += Ms;
    return RaceStep(S, controls_, frame_);
  }
  // Where the rider is on its curve: the B-spline of its segment at T.
  TVector CurvePoint(const TSeiffert& S) const {
    const int32_t n = S.Links[0].NPoints;
    TVector p[4];
    // The modulo closes the loop: on 12 points, segment 11 takes points 11, 0, 1 and 2. NPoints
    // must not be 0 here.
    for (int k = 0; k < 4; ++k) p[k] = S.Mesh.Verts[S.Links[0].Points[(Race.Segment + k) % n]].Pos;
    TVector out;
    BSplinePoint(p[0], p[1], p[2], p[3], Race.T, out);
    return out;
  }
  static double Distance(const TVector& A, const TVector& B) {
    TVector d;
    SubVector(A, B, d);
    return VectorLength(d);
  }

  uint32_t now_ = 0;
  TViewControls controls_;
  TRiderFrame frame_;
};

TEST_F(RaceTest, TheBSplineBlendsFourPointsAndItsTangentIsTheDerivative) {
  TVector p[4];
  SetVector(p[0], 0, 0, 0);
  SetVector(p[1], 1, 0, 2);
  SetVector(p[2], 3, 1, 0);
  SetVector(p[3], 4, -2, 1);
  for (double t : {0.0, 0.3, 0.75, 1.0}) {
    TVector a, b, d;
    BSplinePoint(p[0], p[1], p[2], p[3], t - 1e-3, a);
    BSplinePoint(p[0], p[1], p[2], p[3], t + 1e-3, b);
    BSplineTangent(p[0], p[1], p[2], p[3], t, d);
    EXPECT_NEAR(d.X, (b.X - a.X) / 2e-3, 1e-3) << t;
    EXPECT_NEAR(d.Y, (b.Y - a.Y) / 2e-3, 1e-3) << t;
    EXPECT_NEAR(d.Z, (b.Z - a.Z) / 2e-3, 1e-3) << t;
  }
  // At T = 0 the curve is (P0 + 4 P1 + P2) / 6, and the weights sum to 1.
  TVector at0;
  BSplinePoint(p[0], p[1], p[2], p[3], 0, at0);
  EXPECT_NEAR(at0.X, (0 + 4 * 1 + 3) / 6.0, 1e-6);
  TVector same;
  for (TVector& q : p) SetVector(q, 2, -1, 5);
  BSplinePoint(p[0], p[1], p[2], p[3], 0.4, same);
  EXPECT_NEAR(same.X, 2, 1e-6);
  EXPECT_NEAR(same.Z, 5, 1e-6);
}

TEST_F(RaceTest, OnALevelLinkTheRiderKeepsTheSetSpeedAlongItsCurve) {
  const TSeiffert s = CircleLink(40);
  controls_.Ride.ud_bf = controls_.Ride.ud_lr = controls_.Ride.ud_ud = 0;
  RestartRace(s, controls_.Ride);
  double travelled = 0;
  TVector last{};
  for (int f = 0; f < 100; ++f) {
    ASSERT_TRUE(Step(s, 20));
    EXPECT_DOUBLE_EQ(Race.Velocity, -0.1) << "frame " << f;
    EXPECT_NEAR(Distance(frame_.Pos, CurvePoint(s)), 0, 1e-6) << "the eye is on the curve without offsets";
    EXPECT_NEAR(Distance(RacePrevPos, CurvePoint(s)), 0, 1e-6);
    if (f > 0) travelled += Distance(frame_.Pos, last);
    last = frame_.Pos;
  }
  // 99 frames of 20 ms at 0.1 units per second, each overshooting by less
  // than one parameter step (a hundredth of a segment of about 2 pi / 40).
  EXPECT_GE(travelled, 99 * 0.02 * 0.1);
  // In numbers the sum lies between 0.198 and about 0.354: a frame covers at least 0.002 and
  // overshoots by up to about 0.0016.
  EXPECT_LE(travelled, 99 * (0.02 * 0.1 + 0.01 * 2 * std::numbers::pi / 40));
  EXPECT_EQ(Race.MinSpeed, -0.1);
  EXPECT_EQ(Race.Accel, 0.3);
}

TEST_F(RaceTest, DownhillTheRiderSpeedsUpUnlessAccelerationIsOff) {
  const TSeiffert s = CircleLink(40, 1.0);
  for (const int32_t acc : {30, 0}) {
    controls_.Ride.ud_acc = acc;
    // The ride starts at segment 37, near the top of the tilted circle at a height of about 0.95,
    // and goes downhill from there, so 6 seconds of frames are enough to pick up speed.
    RestartRace(s, controls_.Ride);
    double fastest = 0;
    for (int f = 0; f < 300; ++f) {
      Step(s, 20);
      fastest = std::max(fastest, std::fabs(Race.Velocity));
    }
    if (acc > 0)
      EXPECT_GT(fastest, 0.15);
    else
      EXPECT_DOUBLE_EQ(fastest, 0.1);
  }
}

TEST_F(RaceTest, PauseAndSpeedZeroKeepTheRiderWhereItIs) {
  const TSeiffert s = CircleLink(12);
  RestartRace(s, controls_.Ride);
  Step(s, 20);
  Step(s, 20);
  // The second pass releases the pause and sets speed 0, so the two ways of standing still are
  // checked apart. Speed 0 comes last because MinSpeed is checked after the loop.
  for (const bool pause : {true, false}) {
    controls_.Ride.but_pause = pause;
    controls_.Ride.ud_speed = pause ? 10 : 0;
    const int32_t segment = Race.Segment;
    const double t = Race.T;
    const TVector pos = frame_.Pos;
    Race.LookYaw = 20;
    for (int f = 0; f < 5; ++f) Step(s, 50);
    EXPECT_EQ(Race.Segment, segment);
    EXPECT_EQ(Race.T, t);
    EXPECT_NEAR(Distance(frame_.Pos, pos), 0, 1e-6);
    EXPECT_LT(Race.LookYaw, 20) << "the head still turns back";
  }
  EXPECT_EQ(Race.MinSpeed, 0);
}

TEST_F(RaceTest, TheLookAnglesDecayUnlessTheMouseHoldsThem) {
  const TSeiffert s = CircleLink(12);
  RestartRace(s, controls_.Ride);
  Race.LookYaw = 30;
  Race.LookPitch = -30;
  for (int f = 0; f < 50; ++f) Step(s, 20);
  // A 20 ms frame leaves 98 percent, so 50 of them turn 30 degrees into about 10.93. One frame of
  // a full second leaves 0, as the check further down shows, so the decay depends on the frame's
  // length and not on the total time alone.
  EXPECT_NEAR(Race.LookYaw, 30 * std::pow(0.98, 50), 1e-9);
  EXPECT_NEAR(Race.LookYaw, 11, 0.1);
  EXPECT_NEAR(Race.LookPitch, -Race.LookYaw, 1e-12);

  controls_.Ride.MouseDragging = true;
  const double held = Race.LookYaw;
  Step(s, 500);
  EXPECT_EQ(Race.LookYaw, held);

  controls_.Ride.MouseDragging = false;
  Step(s, 1000);
  EXPECT_EQ(Race.LookYaw, 0);
  EXPECT_EQ(Race.LookPitch, 0);

  // A drag of W / 250 pixels turns the head by one degree.
  LookAround(4, -8, 1000);
  // Both angles are exactly 0 after the one second frame, so the results are the drag's alone: at
  // a width of 1000 a degree is 4 pixels, so 4 gives 1 and -8 gives -2.
  EXPECT_DOUBLE_EQ(Race.LookYaw, 1);
  EXPECT_DOUBLE_EQ(Race.LookPitch, -2);
}

TEST_F(RaceTest, ALinkOfThreePointsWrapsItsSegments) {
  const TSeiffert s = CircleLink(3);
  RestartRace(s, controls_.Ride);
  EXPECT_EQ(Race.Segment, 0) << "point count - 3";
  std::vector<int32_t> seen;
  for (int f = 0; f < 100; ++f) {
    Step(s, 1000);
    ASSERT_GE(Race.Segment, 0);
    ASSERT_LT(Race.Segment, 3);
    // A rider stays in a segment for several frames, so only changes are noted. Segment 0 itself
    // is missing at the front: the ride starts at its T = 0, and the first step backwards already
    // lands in segment 2.
    if (seen.empty() || seen.back() != Race.Segment) seen.push_back(Race.Segment);
  }
  // Riding backwards from segment 0: 2, 1, 0, 2, ...
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], 2);
  EXPECT_EQ(seen[1], 1);
  EXPECT_EQ(seen[2], 0);
  EXPECT_EQ(seen[3], 2);
}

TEST_F(RaceTest, RestartPutsTheRiderAtTheStartOfItsLink) {
  TSeiffert s = CircleLink(20);
  s.NLinks = 2;
  s.Links.SetLength(2);
  s.Links[1] = s.Links[0];
  s.Links[1].NPoints = 7;
  struct Case {
    int32_t Link, Speed;
    int32_t Index, Segment;
  };
  // Links count from 1 in the controls and from 0 in Race; number 3 of two links comes out as
  // index 0. A positive speed starts three from the end of the points, a zero or negative one at
  // segment 3.
  for (const Case c : {Case{1, 10, 0, 17}, Case{2, 10, 1, 4}, Case{3, -5, 0, 3}, Case{2, 0, 1, 3}}) {
    Race.Velocity = 3;
    Race.SlopeAccel = 1;
    Race.MinSpeed = 2;
    Race.T = 0.5;
    now_ = 777;
    controls_.Ride.ud_ilink = c.Link;
    controls_.Ride.ud_speed = c.Speed;
    RestartRace(s, controls_.Ride);
    EXPECT_EQ(Race.LinkIndex, c.Index) << c.Link;
    EXPECT_EQ(Race.Segment, c.Segment) << c.Link << " " << c.Speed;
    EXPECT_EQ(Race.Velocity, 0);
    EXPECT_EQ(Race.SlopeAccel, 0);
    EXPECT_EQ(Race.MinSpeed, 0);
    EXPECT_EQ(Race.T, 0);
    EXPECT_EQ(RaceTickBase, 777u);
  }
}

TEST_F(RaceTest, TheCameraFrameIsOrthonormalAndFacesTheTravelWithPresetOne) {
  const TSeiffert s = CircleLink(30, 0.3);
  bool surfaces = false;
  ApplyRaceCameraPreset(1, controls_.Ride, surfaces);
  RestartRace(s, controls_.Ride);
  // This frame gives RacePrevPos a point on the curve, so the first chord in the loop runs between
  // two places of the ride.
  Step(s, 20);
  for (int f = 0; f < 20; ++f) {
    const TVector before = RacePrevPos;
    Step(s, 40);
    TVector travel, ab;
    SubVector(RacePrevPos, before, travel);
    NormalizeVector(travel);
    EXPECT_NEAR(VectorLength(frame_.A), 1, 1e-5);
    EXPECT_NEAR(VectorLength(frame_.B), 1, 1e-5);
    EXPECT_NEAR(VectorLength(frame_.C), 1, 1e-5);
    EXPECT_NEAR(DotProduct(frame_.A, frame_.B), 0, 1e-5);
    EXPECT_NEAR(DotProduct(frame_.B, frame_.C), 0, 1e-5);
    EXPECT_NEAR(DotProduct(frame_.A, frame_.C), 0, 1e-5);
    CrossProduct(frame_.A, frame_.B, ab);
    EXPECT_NEAR(Distance(ab, frame_.C), 0, 1e-5) << "A x B = C";
    // Both vectors have length 1, so the product is the cosine of the angle between them, and 0.99
    // allows about 8 degrees between the chord and the view.
    EXPECT_GT(-DotProduct(frame_.C, travel), 0.99) << "the eye looks along -C, the way it travels";
  }
  // The camera matrix puts the eye at the origin, looking down -z.
  const TMatrix4 m = RaceCameraMatrix(frame_);
  const TVector& e = frame_.Pos;
  for (int r = 0; r < 3; ++r) EXPECT_NEAR(m[r] * e.X + m[4 + r] * e.Y + m[8 + r] * e.Z + m[12 + r], 0, 1e-6);
  EXPECT_NEAR(m[2] * frame_.C.X + m[6] * frame_.C.Y + m[10] * frame_.C.Z, 1, 1e-6);
}

TEST_F(RaceTest, ThePresetsSetSpeedSignCameraAndSurfaces) {
  struct Case {
    int32_t Preset, SpeedBefore, Speed, Roll, Yaw, Pitch, BackFront, LeftRight, UpDown;
    bool Surfaces;
  };
  const Case cases[] = {{1, -10, 10, 90, 0, 0, 5, -5, 5, true},   {2, 10, -10, -90, 0, 180, 5, -5, 5, true},
                        {3, -7, -7, 0, 0, 180, 0, 0, 5, true},    {4, -3, 3, -90, 0, 0, 0, 0, 0, false},
                        {1, 0, 0, 90, 0, 0, 5, -5, 5, true}};
  for (const Case& c : cases) {
    TRaceControls r;
    r.ud_speed = c.SpeedBefore;
    r.ud_yaw = 45;
    bool surfaces = !c.Surfaces;
    ApplyRaceCameraPreset(c.Preset, r, surfaces);
    // The presets set the sign and keep the size: preset 1 makes 10 of -10, preset 4 makes 3 of
    // -3, and a speed of 0 stays 0.
    EXPECT_EQ(r.ud_speed, c.Speed) << c.Preset;
    EXPECT_EQ(r.ud_roll, c.Roll) << c.Preset;
    EXPECT_EQ(r.ud_yaw, c.Yaw) << c.Preset;
    EXPECT_EQ(r.ud_pitch, c.Pitch) << c.Preset;
    EXPECT_EQ(r.ud_bf, c.BackFront) << c.Preset;
    EXPECT_EQ(r.ud_lr, c.LeftRight) << c.Preset;
    EXPECT_EQ(r.ud_ud, c.UpDown) << c.Preset;
    EXPECT_EQ(surfaces, c.Surfaces) << c.Preset;
  }
  TRaceControls r;
  bool surfaces = true;
  EXPECT_THROW(ApplyRaceCameraPreset(5, r, surfaces), BoundsError);
}

TEST_F(RaceTest, DuringAnExportTheCameraStaysFixedAndOnlyTheTimeBaseMoves) {
  const TSeiffert s = CircleLink(16);
  RestartRace(s, controls_.Ride);
  Step(s, 20);
  Race.LookYaw = 30;  // the head turned, then released
  Step(s, 20);
  const TRaceState before = Race;
  const TRiderFrame first = frame_;
  ImageScale = 2;
  for (int f = 0; f < 10; ++f) {
    ASSERT_TRUE(Step(s, 300));
    EXPECT_EQ(RaceTickBase, now_);
    EXPECT_EQ(Race.T, before.T);
    EXPECT_EQ(Race.Segment, before.Segment);
    EXPECT_EQ(Race.LookYaw, before.LookYaw);
    EXPECT_EQ(Distance(frame_.Pos, first.Pos), 0);
    EXPECT_EQ(Distance(frame_.C, first.C), 0);
  }
  // Afterwards the ride goes on from there, without the export's time.
  ImageScale = 0;
  Step(s, 20);
  // At 0.1 units a second, 20 ms cover 0.002 units plus the overshoot; the export's 3 seconds
  // would add about 0.3 and break the bound.
  EXPECT_LT(Distance(frame_.Pos, first.Pos), 0.01);
}

TEST_F(RaceTest, WithoutALinkLineTheRiderStaysPut) {
  TSeiffert none;  // a failed build leaves no link line
  Race.Segment = 5;
  EXPECT_NO_THROW(RestartRace(none, controls_.Ride));
  EXPECT_EQ(Race.Segment, 5);
  frame_.Pos.X = 42;
  EXPECT_FALSE(Step(none, 20));
  EXPECT_EQ(frame_.Pos.X, 42) << "the frame keeps the last camera";
  // The time base moves on even without a rider, so a link built later does not start with the
  // whole wait as one frame.
  EXPECT_EQ(RaceTickBase, now_);

  TSeiffert empty = CircleLink(4);
  // Here the link exists but has no points; wrapping a segment number by that count would divide
  // by zero.
  empty.Links[0].NPoints = 0;
  EXPECT_FALSE(Step(empty, 20));
}

TEST_F(RaceTest, ALinkOfOnePlaceEndsEveryFrame) {
  // All control points in one place: no step uses any time.
  TSeiffert s = CircleLink(5);
  for (int32_t i = 0; i < 5; ++i) SetVector(s.Mesh.Verts[i].Pos, 1, 1, 1);
  RestartRace(s, controls_.Ride);
  Step(s, 20);
  // RaceStep has to come back although the distance covered stays 0, so it cannot wait for the
  // frame's time to be used up. The link has points, so the result is still true.
  EXPECT_TRUE(Step(s, 20));
}

// The main window as the ride loop sees it, recording what it is asked.
struct TRideWindow : TRaceHost {
  std::vector<std::string> Log;
  int Frames = 0;
  int FramesBeforeStop = 3;
  bool Smoothing = false;
  bool Ending = false;
  std::function<void()> OnRebuild;

  void RebuildSurface() override {
    Log.push_back(Race.Active ? "rebuild riding" : "rebuild");
    if (OnRebuild) OnRebuild();
  }
  void Redraw() override { ++Frames; }
  bool SmoothLoopRunning() const override { return Smoothing; }
  void StopSmoothLoop() override { Log.push_back("stop smoothing"); }
  void ShowRaceButton(bool Running) override { Log.push_back(Running ? "STOP" : "START"); }
  void ProcessMessages() override {
    // This runs inside the outer StartStopRace, as a click does while messages are handled: the
    // nested call finds a ride under way and ends it, and the outer loop then returns.
    if (Frames >= FramesBeforeStop) StartStopRace(*this);  // "STOP" pressed
  }
  bool Terminating() const override { return Ending; }
};

TEST_F(RaceTest, TheRideLoopRunsUntilStoppedAndRebuildsAtBothEnds) {
  TRideWindow window;
  StartStopRace(window);
  EXPECT_FALSE(Race.Active);
  EXPECT_EQ(window.Frames, 3);
  EXPECT_EQ(window.Log, (std::vector<std::string>{"stop smoothing", "STOP", "rebuild riding", "START", "rebuild"}));

  // Closing the window ends the ride without the last rebuild; a smoothing
  // run rebuilds instead of redrawing.
  TRideWindow closing;
  closing.Ending = true;
  closing.Smoothing = true;
  closing.FramesBeforeStop = 0;
  StartStopRace(closing);
  EXPECT_EQ(closing.Frames, 0);
  EXPECT_EQ(closing.Log, (std::vector<std::string>{"stop smoothing", "STOP", "rebuild riding", "rebuild riding", "START"}));
}

TEST_F(RaceTest, AFailedRebuildEndsTheRideBeforeTheErrorIsShown) {
  TRideWindow window;
  // It throws at each rebuild, so the closing one fails as well; the caller must still receive a
  // RangeError, with the ride switched off and the button back at START.
  window.OnRebuild = [] { throw RangeError("the mesh would need too much memory"); };
  EXPECT_THROW(StartStopRace(window), RangeError);
  EXPECT_FALSE(Race.Active) << "no rider's camera without a loop";
  EXPECT_EQ(window.Frames, 0);
  EXPECT_EQ(window.Log, (std::vector<std::string>{"stop smoothing", "STOP", "rebuild riding", "START", "rebuild"}));
}

}  // namespace
}  // namespace plicorama
