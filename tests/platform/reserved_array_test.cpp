/*
 * Checks an array that has a length but constructs its records only as they are reached. Writable
 * indexing makes every record up to the index, const indexing makes none, and a run hands out a
 * raw pointer over records already made. The tests therefore depend on which accesses came
 * earlier.
 */
#include "platform/reserved_array.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace plicorama {
namespace {

struct Record {
  // Nonzero, so a default-constructed record can be told from zeroed storage.
  int32_t Label = -2;
  float X = 0;
};

TEST(ReservedArray, RecordsAreMadeWithTheirDefaultsWhenFirstReached) {
  ReservedArray<Record> a(1000);
  EXPECT_EQ(a.Length(), 1000);
  a[5].Label = 7;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i].Label, -2) << "records skipped over are made as well";
  EXPECT_EQ(a[5].Label, 7);
  // Read through a const reference, since indexing the writable array at 999 would make the record
  // first.
  const ReservedArray<Record>& read = a;
  EXPECT_EQ(read[999].Label, -2) << "a record not made yet reads as a fresh one";
  EXPECT_THROW(a[1000], BoundsError);
  EXPECT_THROW(read[-1], BoundsError);
}

TEST(ReservedArray, LengthChangesKeepTheLeadingRecordsAndRemakeTheOthers) {
  ReservedArray<Record> a(4);
  for (int i = 0; i < 4; ++i) a[i].Label = i;
  a.SetLength(2);
  EXPECT_EQ(a.Capacity(), 4) << "shrinking keeps the storage";
  EXPECT_THROW(a[2], BoundsError);
  // Labels 2 and 3 were set before the shrink, so reading -2 at index 2 shows that the old value
  // was dropped.
  a.SetLength(100);  // grows the storage: the records made move along
  EXPECT_EQ(a[0].Label, 0);
  EXPECT_EQ(a[1].Label, 1);
  EXPECT_EQ(a[2].Label, -2) << "a record beyond the shorter length is made again";
  a.Reserve(10);
  EXPECT_EQ(a.Capacity(), 100) << "reserving less keeps the storage";
  EXPECT_THROW(a.SetLength(-1), RangeError);
  EXPECT_EQ(a.Length(), 100) << "a refused length changes nothing";
  a.Clear();
  EXPECT_EQ(a.Length(), 0);
  EXPECT_EQ(a.Capacity(), 0);
}

TEST(ReservedArray, GrowingKeepsTheRecordsMade) {
  ReservedArray<Record> a(1000);
  for (int i = 0; i < 1000; ++i) a[i].Label = i;
  // With an 8-byte Record this is 786432 records, so the two lengths take 6 MiB and 12 MiB.
  const int64_t large = (int64_t{6} << 20) / static_cast<int64_t>(sizeof(Record));
  for (const int64_t length : {large, 2 * large}) {
    a.SetLength(length);
    // Writing the last record makes all those before it; without this, the run over the whole
    // length would throw.
    a[length - 1].Label = -7;
    const Record* run = a.Run(0, length);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(run) % 64, 0u) << "storage starts on a cache line";
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(run[i].Label, i) << "length " << length;
    EXPECT_EQ(run[1000].Label, -2) << "records skipped over are made";
    EXPECT_EQ(run[length - 1].Label, -7);
  }
}

TEST(ReservedArray, CopyIsDeepAndRunsCoverOnlyRecordsMade) {
  ReservedArray<int32_t> a(10);
  for (int i = 0; i < 3; ++i) a[i] = 10 + i;
  ReservedArray<int32_t> b = a;
  b[1] = 99;
  EXPECT_EQ(a[1], 11);
  EXPECT_EQ(b.Length(), 10);
  EXPECT_EQ(b[2], 12);
  // Records 0 to 2 are made, so a run of two from 1 just fits, while one from 2 fails although the
  // length is 10.
  EXPECT_EQ(a.Run(1, 2)[1], 12);
  EXPECT_THROW(a.Run(2, 2), BoundsError) << "record 3 is not made";
  EXPECT_THROW(a.Run(-1, 1), BoundsError);
  ReservedArray<int32_t> moved = std::move(b);
  EXPECT_EQ(moved[1], 99);
}

TEST(ReservedArray, AMadeRunMakesItsRecordsAndKeepsThoseMadeBefore) {
  ReservedArray<Record> a(10);
  a[1].Label = 5;
  Record* run = a.MadeRun(6);
  EXPECT_EQ(run[1].Label, 5);
  EXPECT_EQ(run[5].Label, -2) << "records not made before are fresh";
  // Run accepts only made records, so this also proves that all six now count as made.
  EXPECT_EQ(a.Run(0, 6), run);
  EXPECT_EQ(a.MadeRun(0), nullptr);
  EXPECT_THROW(a.MadeRun(11), BoundsError);
  EXPECT_THROW(a.MadeRun(-1), BoundsError);
}

}  // namespace
}  // namespace plicorama
