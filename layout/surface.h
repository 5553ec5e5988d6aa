// One surface: its knot text, the parsed braid, the disk-and-band skeleton,
// the link lines and the quad mesh.
//
// Skeleton references are indices: an attachment is (disk, slot in that
// disk's Attach), a band is its index in Bands. Every routine that moves a
// record re-points the references to it. Invariants of a finished skeleton:
//  - every live band (EndA not nil) has both ends on disks 1..NDisks, and
//    those attachments name the band and the disk that holds them;
//  - every attachment 1..NAttach of a disk names that disk and a band one of
//    whose ends it is;
//  - every Slot lies in 0..NSlots-1.
#pragma once

#include <cstdint>
#include <string>

#include "layout/mesh_records.h"
#include "layout/vector_math.h"
#include "platform/checked_array.h"

namespace plicorama {

inline constexpr int32_t kMaxAttachments = 50;

// A reference to attachment Index of disk Disk; Disk 0 is nil.
struct TAttachRef {
  int32_t Disk = 0;
  int32_t Index = 0;
  bool IsNil() const { return Disk == 0; }
  friend bool operator==(const TAttachRef&, const TAttachRef&) = default;
};

// One band end on a disk.
struct TDiskTube {
  int32_t Slot = 0;
  double Row = 0;
  TVector CenterPoint;
  uint8_t EndKind = 0;  // 0 lower disk of a crossing, 1 upper disk or moved onto a ring, 2 ring link
  int32_t Disk = 0;     // the disk that holds this attachment
  int32_t Band = 0;     // the band of which this is an end
  DynArray<int32_t> Ring;  // mesh vertices round the hole cut for the band
};

using TDiskTubeArray = FixedArray<TDiskTube, 1, kMaxAttachments>;

struct TDisk {
  TVector Center;
  TVector Normal;
  TVector AxisU;  // slot angle 0
  TVector AxisV;  // slot angle 90 degrees
  int32_t NSlots = 0;
  int32_t NRows = 0;
  double Diameter = 0;
  double Thickness = 0;
  int32_t NAttach = 0;
  TDiskTubeArray Attach;
  TPntGrid Grid;
  TVector TopPole;
  TVector BottomPole;
  bool Side = false;  // True: colour 0 on the half towards Normal
  bool Visited = false;
};

// A band between two attachments.
struct TTube {
  TAttachRef EndA;  // nil marks a deleted band
  TAttachRef EndB;
  int32_t Twist = 0;  // signed half-twists
  TPntGrid Grid;
  bool Flip = false;
  int32_t Around = 0;
  int32_t Along = 0;
  bool DiskSided = false;
  bool SideConflict = false;
  bool RingJoin = false;
  double LengthFactor = 0;
  // A band from a disk to itself that merging made: the offset from its
  // disk's centre to the disk merged away, the side its loop runs out to.
  TVector MergedFrom;
};

struct TSeiffert {
  std::string Text;
  IntegerArray Gens;
  IntegerArray Mults;
  BooleanArray FlipMask;
  BooleanArray BracketMask;
  int32_t NStrands = 0;
  int32_t NCross = 0;
  int32_t NDisks = 0;
  int32_t NBands = 0;
  int32_t NLinks = 0;
  bool Orientable = true;
  bool TorusShown = false;  // the mesh is the torus knot's, not the skeleton's (no smoothing or refining)
  DynArray<TDisk> Disks;  // 1..NDisks
  DynArray<TTube> Bands;  // 1..NBands
  DynArray<TLinkLine> Links;
  TMesh Mesh;
};

// The attachment a reference names. Throws BoundsError for a nil or stale one.
TDiskTube& AttachmentAt(TSeiffert& S, TAttachRef Ref);
const TDiskTube& AttachmentAt(const TSeiffert& S, TAttachRef Ref);

// Adds an attachment to disk Disk for band Band and returns its reference.
// Throws BoundsError for a 51st attachment.
TAttachRef AddAttachment(TSeiffert& S, int32_t Disk, int32_t Slot, uint8_t EndKind, int32_t Band);

// The end of Band that is not Ref (for a band that joins a disk to itself,
// the other attachment).
TAttachRef OtherEnd(const TTube& Band, TAttachRef Ref);

}  // namespace plicorama
