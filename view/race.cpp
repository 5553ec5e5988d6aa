#include "view/race.h"

#include <cmath>
#include <numbers>

#include "platform/checked_array.h"
#include "platform/checked_int.h"
#include "platform/tick_counter.h"
#include "view/view_state.h"

namespace plicorama {

namespace {
using Ext = long double;

// Out := W0 P0 + W1 P1 + W2 P2 + W3 P3, per component.
void Blend(const TVector& P0, const TVector& P1, const TVector& P2, const TVector& P3, Ext W0, Ext W1, Ext W2,
           Ext W3, TVector& Out) {
  SetVector(Out, static_cast<double>(W0 * P0.X + W1 * P1.X + W2 * P2.X + W3 * P3.X),
            static_cast<double>(W0 * P0.Y + W1 * P1.Y + W2 * P2.Y + W3 * P3.Y),
            static_cast<double>(W0 * P0.Z + W1 * P1.Z + W2 * P2.Z + W3 * P3.Z));
}

// U, V := cos a U + sin a V, -sin a U + cos a V, for a in degrees.
void TurnPair(TVector& U, TVector& V, double Degrees) {
  const Ext a = Degrees * std::numbers::pi_v<Ext> / 180;
  const double c = static_cast<double>(std::cos(a)), s = static_cast<double>(std::sin(a));
  TVector u, v, t;
  ScaleVector(U, u, c);
  ScaleVector(V, t, s);
  AddVector(u, t, u);
  ScaleVector(U, v, -s);
  ScaleVector(V, t, c);
  AddVector(v, t, v);
  U = u;
  V = v;
}

// P += D * Factor.
void AddScaled(TVector& P, const TVector& D, double Factor) {
  TVector t;
  ScaleVector(D, t, Factor);
  AddVector(P, t, P);
}

// The ridden link line for "Link", or nullptr when there is none to ride.
const TLinkLine* RiddenLink(const TSeiffert& Surface, const TRaceControls& Controls) {
  if (Surface.NLinks <= 0) return nullptr;
  int64_t i = (int64_t{Controls.ud_ilink} - 1) % Surface.NLinks;
  if (i < 0) i = 0;
  Race.LinkIndex = static_cast<int32_t>(i);
  const TLinkLine& line = Surface.Links[Race.LinkIndex];
  return line.NPoints > 0 ? &line : nullptr;
}

int32_t Wrap(int64_t I, int32_t N) { return static_cast<int32_t>(((I % N) + N) % N); }

// The four control points (positions and normals) of the current segment.
struct TSegmentPoints {
  TVector Pos[4];
  TVector Normal[4];
};

TSegmentPoints SegmentPoints(const TMesh& Mesh, const TLinkLine& Line) {
  TSegmentPoints p;
  for (int k = 0; k < 4; ++k) {
    const TVertex& v = Mesh.Verts[Line.Points[Wrap(int64_t{Race.Segment} + k, Line.NPoints)]];
    p.Pos[k] = v.Pos;
    p.Normal[k] = v.Normal;
  }
  return p;
}

// A segment index past either end of the line goes round to the other end.
void WrapSegment(int32_t N) {
  if (Race.Segment >= N)
    Race.Segment = 0;
  else if (Race.Segment < 0)
    Race.Segment = N - 1;
}

// Moves the rider by the time since the last step, in parameter steps of
// 0.01, until the time is used up; leaves the control points of its segment.
TSegmentPoints AdvanceRider(const TMesh& Mesh, const TLinkLine& Line, const TViewControls& Controls) {
  const TRaceControls& ride = Controls.Ride;
  // A frame lasts at least one tick.
  do RaceTickNow = GetTickCount();
  while (RaceTickNow == RaceTickBase);
  Ext dt = static_cast<Ext>(TicksBetween(RaceTickBase, RaceTickNow)) / 1000;
  RaceTickBase = RaceTickNow;

  const double setSpeed = -static_cast<double>(static_cast<Ext>(ride.ud_speed) / 100);
  const double vset = ride.but_pause ? 0 : setSpeed;
  Race.MinSpeed = setSpeed;
  Race.Accel = static_cast<double>(static_cast<Ext>(ride.ud_acc) / 100);

  // The head turns back to straight ahead in about a second.
  if (!ride.MouseDragging) {
    const Ext k = dt < 1 ? 1 - dt : 0;
    Race.LookPitch = static_cast<double>(Race.LookPitch * k);
    Race.LookYaw = static_cast<double>(Race.LookYaw * k);
  }

  TSegmentPoints points;
  int32_t steps = 0;
  do {
    if (vset > 0)
      Race.T += 0.01;
    else if (vset < 0)
      Race.T -= 0.01;
    if (Race.T > 1) {
      Race.T -= 1;
      ++Race.Segment;
    } else if (Race.T < 0) {
      Race.T += 1;
      --Race.Segment;
    }
    WrapSegment(Line.NPoints);
    points = SegmentPoints(Mesh, Line);
    TVector pos, step;
    BSplinePoint(points.Pos[0], points.Pos[1], points.Pos[2], points.Pos[3], Race.T, pos);
    SubVector(pos, RacePrevPos, step);
    if (Race.Velocity == 0) {
      Race.Velocity = Race.MinSpeed;  // no time is spent
    } else {
      const Ext dti = VectorLength(step) / std::fabs(static_cast<Ext>(Race.Velocity));
      dt -= dti;
      ComputeRaceSlopeAcceleration(step, Controls);
      Race.Velocity = static_cast<double>((1 - 0.02L * dti) * Race.Velocity + Race.SlopeAccel * dti);
      // The speed never falls below the set speed.
      if (Race.MinSpeed < 0) {
        if (Race.Velocity > Race.MinSpeed) Race.Velocity = Race.MinSpeed;
      } else if (Race.Velocity < Race.MinSpeed) {
        Race.Velocity = Race.MinSpeed;
      }
    }
    RacePrevPos = pos;
  } while (vset != 0 && dt >= 0 && ++steps < kMaxRaceStepsPerFrame);
  return points;
}

// The camera frame at the current parameter of the segment's points.
void BuildRiderFrame(const TSegmentPoints& P, const TRaceControls& Ride, TRiderFrame& F) {
  BSplinePoint(P.Pos[0], P.Pos[1], P.Pos[2], P.Pos[3], Race.T, F.Pos);
  BSplineTangent(P.Pos[0], P.Pos[1], P.Pos[2], P.Pos[3], Race.T, F.C);
  NormalizeVector(F.C);
  BSplinePoint(P.Normal[0], P.Normal[1], P.Normal[2], P.Normal[3], Race.T, F.B);
  // B opposite to the part of the blended normal across the path; A x B = C.
  CrossProduct(F.B, F.C, F.A);
  NormalizeVector(F.A);
  CrossProduct(F.A, F.C, F.B);
  ScaleVector(F.A, F.A, -1);

  TurnPair(F.A, F.B, Ride.ud_roll);
  TurnPair(F.B, F.C, Ride.ud_yaw);
  TurnPair(F.A, F.C, Ride.ud_pitch);
  AddScaled(F.Pos, F.C, static_cast<double>(static_cast<Ext>(Ride.ud_bf) / 100));
  AddScaled(F.Pos, F.A, static_cast<double>(static_cast<Ext>(Ride.ud_lr) / 100));
  AddScaled(F.Pos, F.B, static_cast<double>(static_cast<Ext>(Ride.ud_ud) / 100));
  TurnPair(F.A, F.C, Race.LookYaw);
  TurnPair(F.B, F.C, -Race.LookPitch);
}
}  // namespace

void BSplinePoint(const TVector& P0, const TVector& P1, const TVector& P2, const TVector& P3, double T,
                  TVector& Out) {
  const Ext t = T, t2 = t * t, t3 = t2 * t;
  Blend(P0, P1, P2, P3, (1 - 3 * t + 3 * t2 - t3) / 6, (4 - 6 * t2 + 3 * t3) / 6, (1 + 3 * t + 3 * t2 - 3 * t3) / 6,
        t3 / 6, Out);
}

void BSplineTangent(const TVector& P0, const TVector& P1, const TVector& P2, const TVector& P3, double T,
                    TVector& Out) {
  const Ext t = T, t2 = t * t;
  Blend(P0, P1, P2, P3, (-3 + 6 * t - 3 * t2) / 6, (-12 * t + 9 * t2) / 6, (3 + 6 * t - 9 * t2) / 6, 3 * t2 / 6,
        Out);
}

void ComputeRaceSlopeAcceleration(const TVector& Step, const TViewControls& Controls) {
  TVector d = Step, up;
  NormalizeVector(d);
  if (Controls.rb_x)
    SetVector(up, -1, 0, 0);
  else if (Controls.rb_z)
    SetVector(up, 0, -1, 0);
  else
    SetVector(up, 0, 0, 1);
  Race.SlopeAccel = static_cast<double>(static_cast<Ext>(DotProduct(up, d)) * Race.Accel);
}

bool RaceStep(const TSeiffert& Surface, const TViewControls& Controls, TRiderFrame& Frame) {
  const TLinkLine* line = RiddenLink(Surface, Controls.Ride);
  if (!line || ImageScale > 0) {
    // Nothing to ride, or an export is drawing one camera in many tiles and
    // samples: the time it takes does not count as riding time.
    RaceTickNow = GetTickCount();
    RaceTickBase = RaceTickNow;
    if (!line) return false;
    WrapSegment(line->NPoints);
    BuildRiderFrame(SegmentPoints(Surface.Mesh, *line), Controls.Ride, Frame);
    return true;
  }
  BuildRiderFrame(AdvanceRider(Surface.Mesh, *line, Controls), Controls.Ride, Frame);
  return true;
}

TMatrix4 RaceCameraMatrix(const TRiderFrame& F) {
  const TVector* rows[3] = {&F.A, &F.B, &F.C};
  TMatrix4 m{};
  for (int r = 0; r < 3; ++r) {
    m[0 + r] = rows[r]->X;
    m[4 + r] = rows[r]->Y;
    m[8 + r] = rows[r]->Z;
    // The translation by -Pos, seen through the rotation.
    m[12 + r] = -(static_cast<double>(rows[r]->X) * F.Pos.X + static_cast<double>(rows[r]->Y) * F.Pos.Y +
                  static_cast<double>(rows[r]->Z) * F.Pos.Z);
  }
  m[15] = 1;
  return m;
}

void RestartRace(const TSeiffert& Surface, const TRaceControls& Controls) {
  Race.Velocity = 0;
  Race.SlopeAccel = 0;
  Race.MinSpeed = 0;
  Race.T = 0;
  if (Surface.NLinks > 0) {
    Race.LinkIndex = static_cast<int32_t>((int64_t{Controls.ud_ilink} - 1) % Surface.NLinks);
    if (Race.LinkIndex < 0) Race.LinkIndex = 0;
    Race.Segment = Controls.ud_speed <= 0 ? 3 : Surface.Links[Race.LinkIndex].NPoints - 3;
  }
  RaceTickBase = GetTickCount();
}

void ApplyRaceCameraPreset(int32_t Preset, TRaceControls& Controls, bool& ShowSurfaces) {
  struct TPreset {
    bool SpeedPositive;
    int32_t Roll, Yaw, Pitch, BackFront, LeftRight, UpDown;
    bool Surfaces;
  };
  FixedArray<TPreset, 1, 4> presets;
  presets[1] = {true, 90, 0, 0, 5, -5, 5, true};
  presets[2] = {false, -90, 0, 180, 5, -5, 5, true};
  presets[3] = {false, 0, 0, 180, 0, 0, 5, true};
  presets[4] = {true, -90, 0, 0, 0, 0, 0, false};
  const TPreset& p = presets[Preset];
  if (p.SpeedPositive ? Controls.ud_speed < 0 : Controls.ud_speed > 0) Controls.ud_speed = CheckedNeg(Controls.ud_speed);
  Controls.ud_roll = p.Roll;
  Controls.ud_yaw = p.Yaw;
  Controls.ud_pitch = p.Pitch;
  Controls.ud_bf = p.BackFront;
  Controls.ud_lr = p.LeftRight;
  Controls.ud_ud = p.UpDown;
  ShowSurfaces = p.Surfaces;
}

void LookAround(int32_t Dx, int32_t Dy, int32_t Width) {
  if (Width <= 0) return;
  Race.LookYaw = static_cast<double>(Race.LookYaw + 250.0L * Dx / Width);
  Race.LookPitch = static_cast<double>(Race.LookPitch + 250.0L * Dy / Width);
}

}  // namespace plicorama
