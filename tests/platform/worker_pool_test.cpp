#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/errors.h"
#include "platform/worker_pool.h"

namespace plicorama {
namespace {

TEST(WorkerPoolTest, EveryIndexIsVisitedOnceWhateverTheThreadsAndChunks) {
  for (const int32_t threads : {1, 2, 5}) {
    TWorkerPool pool(threads);
    EXPECT_EQ(pool.Threads(), threads);
    for (const int64_t count : {0, 1, 7, 1000}) {
      for (const int64_t chunk : {1, 3, 64, 5000}) {
        std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
        for (int round = 0; round < 3; ++round)
          pool.ParallelFor(count, chunk, [&](int64_t begin, int64_t end) {
            EXPECT_LE(end - begin, chunk);
            for (int64_t i = begin; i < end; ++i) ++visits[static_cast<size_t>(i)];
          });
        for (int64_t i = 0; i < count; ++i)
          ASSERT_EQ(visits[static_cast<size_t>(i)], 3) << "index " << i << ", threads " << threads << ", chunk " << chunk;
      }
    }
  }
}

TEST(WorkerPoolTest, ManyShortLoopsInARowEachRunOnlyTheirOwnBody) {
  // Threads that wake late must not run a finished loop's body in a later
  // loop: every loop counts into its own array.
  TWorkerPool pool(8);
  for (int loop = 0; loop < 2000; ++loop) {
    std::vector<int> visits(50 + loop % 70, 0);
    pool.ParallelFor(static_cast<int64_t>(visits.size()), 1 + loop % 5, [&](int64_t begin, int64_t end) {
      for (int64_t i = begin; i < end; ++i) ++visits[static_cast<size_t>(i)];
    });
    for (size_t i = 0; i < visits.size(); ++i) ASSERT_EQ(visits[i], 1) << "loop " << loop << ", index " << i;
  }
}

TEST(WorkerPoolTest, APoolEndsRightAfterItsLoopWhileWorkersStillWake) {
  // A worker that wakes for the loop only after the pool began to stop must
  // still see the stop (this hung in the destructor before).
  for (int round = 0; round < 3000; ++round) {
    TWorkerPool pool(4);
    std::atomic<int> sum = 0;
    pool.ParallelFor(8, 1, [&](int64_t begin, int64_t) { sum += static_cast<int>(begin); });
    ASSERT_EQ(sum, 28);
  }
}

TEST(WorkerPoolTest, AChunkThatThrowsEndsTheLoopWithItsErrorAndThePoolGoesOn) {
  TWorkerPool pool(4);
  EXPECT_THROW(pool.ParallelFor(100, 1,
                                [](int64_t begin, int64_t) {
                                  if (begin == 37) throw BoundsError(begin, 0, 36);
                                }),
               BoundsError);
  std::atomic<int64_t> sum = 0;
  pool.ParallelFor(100, 7, [&](int64_t begin, int64_t end) {
    for (int64_t i = begin; i < end; ++i) sum += i;
  });
  EXPECT_EQ(sum, 4950);
  EXPECT_THROW(TWorkerPool(-1), RangeError);
  EXPECT_GE(TWorkerPool(0).Threads(), 1);
}

}  // namespace
}  // namespace plicorama
