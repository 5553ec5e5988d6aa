#include "platform/worker_pool.h"

#include <algorithm>
#include <utility>

#include "platform/errors.h"

namespace plicorama {

TWorkerPool::TWorkerPool(int32_t Threads) {
  if (Threads < 0) throw RangeError("Invalid thread count " + std::to_string(Threads));
  if (Threads == 0) Threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  workers_.reserve(static_cast<size_t>(Threads - 1));
  try {
    for (int32_t i = 1; i < Threads; ++i) workers_.emplace_back([this] { WorkerMain(); });
  } catch (...) {
    // Fewer threads than asked for still run every loop.
  }
}

TWorkerPool::~TWorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void TWorkerPool::RunLoop(int64_t Count, int64_t Chunk, Invoke Call, void* Body) {
  if (Count <= 0) return;
  Chunk = std::max<int64_t>(Chunk, 1);
  if (workers_.empty() || Count <= Chunk) {
    for (int64_t begin = 0; begin < Count; begin += Chunk) Call(Body, begin, std::min(Count, begin + Chunk));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    call_ = Call;
    body_ = Body;
    count_ = Count;
    chunk_ = Chunk;
    next_ = 0;
    error_ = nullptr;
    busy_ = static_cast<int32_t>(workers_.size());
    ++generation_;
  }
  wake_.notify_all();
  RunChunks();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
  call_ = nullptr;
  body_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TWorkerPool::RunChunks() {
  for (;;) {
    int64_t begin;
    {
      std::lock_guard lock(mutex_);
      if (next_ >= count_) return;
      begin = next_;
      next_ = std::min(count_, next_ + chunk_);
    }
    try {
      call_(body_, begin, std::min(count_, begin + chunk_));
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!error_) error_ = std::current_exception();
      next_ = count_;
    }
  }
}

void TWorkerPool::WorkerMain() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    RunChunks();
    bool last;
    {
      std::lock_guard lock(mutex_);
      last = --busy_ == 0;
    }
    if (last) done_.notify_one();
  }
}

}  // namespace plicorama
