// Checks of the skeleton invariants, shared by every test that builds one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "layout/surface.h"

namespace plicorama::testing {

// Empty when the skeleton of S is consistent, else what is wrong.
inline std::string SkeletonFault(const TSeiffert& S) {
  const auto where = [](int d, int i) { return "disk " + std::to_string(d) + " attachment " + std::to_string(i); };
  // Entry 0 of both arrays is left out of the count, so an array of length 5 holds at most 4. The
  // counts come first because the loops below index up to them.
  if (S.NDisks < 0 || S.NDisks > S.Disks.Length() - 1) return "NDisks outside the disk array";
  if (S.NBands < 0 || S.NBands > S.Bands.Length() - 1) return "NBands outside the band array";
  const auto validRef = [&](TAttachRef r) {
    return r.Disk >= 1 && r.Disk <= S.NDisks && r.Index >= 1 && r.Index <= S.Disks[r.Disk].NAttach;
  };
  for (int b = 1; b <= S.NBands; ++b) {
    const TTube& band = S.Bands[b];
    // A nil EndA marks a deleted band; its EndB is not looked at.
    if (band.EndA.IsNil()) continue;
    for (const TAttachRef end : {band.EndA, band.EndB}) {
      if (!validRef(end)) return "band " + std::to_string(b) + " has an end outside the live attachments";
      const TDiskTube& a = S.Disks[end.Disk].Attach[end.Index];
      if (a.Band != b) return "band " + std::to_string(b) + " end at " + where(end.Disk, end.Index) + " names band " + std::to_string(a.Band);
      if (a.Disk != end.Disk) return where(end.Disk, end.Index) + " names disk " + std::to_string(a.Disk);
    }
    // The loop above passes such a band, since it finds the same matching attachment twice.
    if (band.EndA == band.EndB) return "band " + std::to_string(b) + " has both ends on one attachment";
  }
  // The way back, from attachments to bands. It catches leftovers that no band points to, such as
  // an attachment naming band 3 while both ends of band 3 lie elsewhere.
  for (int d = 1; d <= S.NDisks; ++d) {
    const TDisk& disk = S.Disks[d];
    if (disk.NAttach < 0 || disk.NAttach > kMaxAttachments) return "disk " + std::to_string(d) + " has NAttach " + std::to_string(disk.NAttach);
    for (int i = 1; i <= disk.NAttach; ++i) {
      const TDiskTube& a = disk.Attach[i];
      if (a.Disk != d) return where(d, i) + " names disk " + std::to_string(a.Disk);
      if (a.Band < 1 || a.Band > S.NBands) return where(d, i) + " names no band";
      const TTube& band = S.Bands[a.Band];
      if (band.EndA.IsNil()) return where(d, i) + " belongs to a deleted band";
      if (!(band.EndA == TAttachRef{d, i}) && !(band.EndB == TAttachRef{d, i}))
        return where(d, i) + " is no end of its band " + std::to_string(a.Band);
      // Slots count from 0, unlike disks, bands and attachments: 12 slots allow 0 to 11.
      if (a.Slot < 0 || a.Slot >= disk.NSlots) return where(d, i) + " has slot " + std::to_string(a.Slot);
    }
  }
  return {};
}

// Where a band's two ends lie and its half-twists, for tables of bands.
struct TBandExpectation {
  int DiskA, SlotA, DiskB, SlotB, Twist;
};

// Compares the ends in order, so a band stored with A and B swapped fails. B must be a live band,
// as its ends are looked up in S; a mismatch does not stop the checks after it.
inline void ExpectBand(const TSeiffert& S, int B, const TBandExpectation& E) {
  const TTube& band = S.Bands[B];
  EXPECT_EQ(band.EndA.Disk, E.DiskA) << "band " << B;
  EXPECT_EQ(AttachmentAt(S, band.EndA).Slot, E.SlotA) << "band " << B;
  EXPECT_EQ(band.EndB.Disk, E.DiskB) << "band " << B;
  EXPECT_EQ(AttachmentAt(S, band.EndB).Slot, E.SlotB) << "band " << B;
  EXPECT_EQ(band.Twist, E.Twist) << "band " << B;
  EXPECT_TRUE(band.DiskSided) << "band " << B;
}

// Comparing with the empty string puts the fault text into the failure message. The context has no
// parentheses, so callers can chain several values with <<.
#define EXPECT_SKELETON_VALID(S, context) EXPECT_EQ(::plicorama::testing::SkeletonFault(S), "") << context

}  // namespace plicorama::testing
