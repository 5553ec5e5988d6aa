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
    running_ = 0;
    error_ = nullptr;
    ++generation_;
  }
  wake_.notify_all();
  RunChunks();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return next_ >= count_ && running_ == 0; });
  call_ = nullptr;
  body_ = nullptr;
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TWorkerPool::RunChunks() {
  std::unique_lock lock(mutex_);
  while (call_ != nullptr && next_ < count_) {
    const Invoke call = call_;
    void* const body = body_;
    const int64_t begin = next_, end = std::min(count_, next_ + chunk_);
    next_ = end;
    ++running_;
    lock.unlock();
    std::exception_ptr error;
    try {
      call(body, begin, end);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error) {
      if (!error_) error_ = error;
      next_ = count_;  // the chunks not yet handed out are skipped
    }
    if (--running_ == 0 && next_ >= count_) done_.notify_all();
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
  }
}

}  // namespace plicorama
