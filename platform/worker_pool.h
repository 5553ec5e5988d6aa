// A fixed set of worker threads that run the chunks of one loop together with
// the calling thread. The threads are made once and wait between loops, so a
// loop allocates nothing. Which thread runs which chunk varies from run to
// run: a loop whose chunks write disjoint results is deterministic.
#pragma once

#include <condition_variable>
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
  // here. Not reentrant: Body must not run a loop on the same pool.
  template <class F>
  void ParallelFor(int64_t Count, int64_t Chunk, F&& Body) {
    using Fn = std::remove_reference_t<F>;
    RunLoop(Count, Chunk, [](void* body, int64_t begin, int64_t end) { (*static_cast<Fn*>(body))(begin, end); },
            const_cast<void*>(static_cast<const void*>(&Body)));
  }

 private:
  using Invoke = void (*)(void*, int64_t, int64_t);
  void RunLoop(int64_t Count, int64_t Chunk, Invoke Call, void* Body);
  void WorkerMain();
  // Takes chunks of the loop under way until none is left. A thread that
  // wakes late finds none and goes back to wait, so no loop waits for a
  // thread that the system has not yet run.
  void RunChunks();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // The loop under way, all guarded by mutex_.
  uint64_t generation_ = 0;
  bool stop_ = false;
  Invoke call_ = nullptr;
  void* body_ = nullptr;
  int64_t count_ = 0;
  int64_t chunk_ = 1;
  int64_t next_ = 0;      // first index not yet handed out
  int64_t running_ = 0;   // chunks handed out and not yet finished
  std::exception_ptr error_;
};

}  // namespace plicorama
