// A fixed set of worker threads that run the chunks of one loop together with
// the calling thread. The threads are made once and wait between loops, so a
// loop allocates nothing. Which thread runs which chunk varies from run to
// run: a loop whose chunks write disjoint results is deterministic.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace plicorama {

class TWorkerPool {
 public:
  // Threads in all, the caller included; 0 takes one per hardware thread.
  // Throws RangeError for a negative count.
  explicit TWorkerPool(int32_t Threads = 0);
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  int32_t Threads() const { return static_cast<int32_t>(workers_.size()) + 1; }

  // Calls Body(Begin, End) for the chunks [0, Chunk), [Chunk, 2 Chunk), ...
  // of [0, Count) and returns when every chunk is done. When a chunk throws,
  // the chunks not yet started are skipped and the first error is rethrown
  // here. Not reentrant: Body must not run a loop on the same pool. Throws
  // RangeError for a Count beyond 32 bits.
  template <class F>
  void ParallelFor(int64_t Count, int64_t Chunk, F&& Body) {
    using Fn = std::remove_reference_t<F>;
    RunLoop(Count, Chunk, [](void* body, int64_t begin, int64_t end) { (*static_cast<Fn*>(body))(begin, end); },
            const_cast<void*>(static_cast<const void*>(&Body)));
  }

 private:
  using Invoke = void (*)(void*, int64_t, int64_t);
  struct TLoop {
    Invoke Call = nullptr;
    void* Body = nullptr;
    int64_t Count = 0;
    int64_t Chunk = 1;
  };
  void RunLoop(int64_t Count, int64_t Chunk, Invoke Call, void* Body);
  void WorkerMain();
  // Claims chunks of loop Generation until none is left. A chunk is claimed
  // by moving the ticket on, which fails once a newer loop has begun, so a
  // thread that wakes late never runs a finished loop's body, and no loop
  // waits for a thread that the system has not yet run.
  void RunChunks(uint32_t Generation, const TLoop& Loop);

  std::vector<std::thread> workers_;
  std::mutex mutex_;  // guards loop_ and error_
  TLoop loop_;
  std::exception_ptr error_;
  std::atomic<uint32_t> generation_{0};  // the loop under way; a change wakes the workers
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> ticket_{0};      // generation << 32 | first index not yet claimed
  std::atomic<int64_t> finished_{0};     // indices of the loop done (or skipped)
};

}  // namespace plicorama
