/*
 * Runs one loop at a time over the calling thread and the waiting workers. RunLoop publishes the
 * loop under the mutex, raises the generation to wake the workers, and then claims chunks itself
 * through RunChunks, as they do. Claims go through one atomic ticket, and finished_ counts the
 * indices accounted for; the caller returns only when that count reaches the loop's length.
 */
#include "platform/worker_pool.h"

#include <algorithm>
#include <utility>

#include "platform/errors.h"

namespace plicorama {

namespace {
// Generation 3 and index 5 give 0x300000005. With both in one word, a single compare-exchange
// checks the loop and claims the chunk.
uint64_t Ticket(uint32_t generation, int64_t index) {
  return (uint64_t{generation} << 32) | static_cast<uint64_t>(index);
}
uint32_t GenerationOf(uint64_t ticket) { return static_cast<uint32_t>(ticket >> 32); }
int64_t IndexOf(uint64_t ticket) { return static_cast<int64_t>(ticket & 0xFFFFFFFFu); }
}  // namespace

TWorkerPool::TWorkerPool(int32_t Threads) {
  if (Threads < 0) throw RangeError("Invalid thread count " + std::to_string(Threads));
  // hardware_concurrency may return 0 when the number is unknown.
  if (Threads == 0) Threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  workers_.reserve(static_cast<size_t>(Threads - 1));
  try {
    for (int32_t i = 1; i < Threads; ++i) workers_.emplace_back([this] { WorkerMain(); });
  } catch (...) {
    // Fewer threads than asked for still run every loop.
  }
}

TWorkerPool::~TWorkerPool() {
  stop_ = true;
  generation_.fetch_add(1);
  generation_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void TWorkerPool::RunLoop(int64_t Count, int64_t Chunk, Invoke Call, void* Body) {
  if (Count <= 0) return;
  Chunk = std::max<int64_t>(Chunk, 1);
  if (workers_.empty() || Count <= Chunk) {
    for (int64_t begin = 0; begin < Count; begin += Chunk) Call(Body, begin, std::min(Count, begin + Chunk));
    return;
  }
  // An index must fit the low half of a ticket.
  if (Count > INT32_MAX) throw RangeError("Loop of " + std::to_string(Count) + " indices is too long");
  const TLoop loop{Call, Body, Count, Chunk};
  uint32_t generation;
  {
    std::lock_guard lock(mutex_);
    loop_ = loop;
    error_ = nullptr;
    finished_.store(0);
    generation = generation_.load() + 1;
    ticket_.store(Ticket(generation, 0));
    generation_.store(generation);
  }
  generation_.notify_all();
  RunChunks(generation, loop);
  // What is left are chunks other threads are running: a short wait.
  while (finished_.load(std::memory_order_acquire) < Count) std::this_thread::yield();
  std::lock_guard lock(mutex_);
  // A worker that wakes after this finds a null Call and goes back to waiting.
  loop_ = TLoop{};
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TWorkerPool::RunChunks(uint32_t Generation, const TLoop& Loop) {
  uint64_t ticket = ticket_.load();
  while (GenerationOf(ticket) == Generation && IndexOf(ticket) < Loop.Count) {
    const int64_t begin = IndexOf(ticket), end = std::min(Loop.Count, begin + Loop.Chunk);
    // On failure the exchange reloads the ticket, so the loop condition tests it afresh.
    if (!ticket_.compare_exchange_weak(ticket, Ticket(Generation, end))) continue;
    int64_t done = end - begin;
    try {
      Loop.Call(Loop.Body, begin, end);
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        if (!error_) error_ = std::current_exception();
      }
      // Skip the chunks nobody has claimed yet.
      uint64_t rest = ticket_.load();
      while (GenerationOf(rest) == Generation && IndexOf(rest) < Loop.Count) {
        if (ticket_.compare_exchange_weak(rest, Ticket(Generation, Loop.Count))) {
          // Skipped indices count as done, or RunLoop would wait forever. With Count 10 and Chunk
          // 4, a throw in [0, 4) while the ticket is at 4 gives 4 + 6 = 10.
          done += Loop.Count - IndexOf(rest);
          break;
        }
      }
    }
    // Pairs with the acquire load in RunLoop, so the caller sees what the chunk wrote.
    finished_.fetch_add(done, std::memory_order_release);
    ticket = ticket_.load();
  }
}

void TWorkerPool::WorkerMain() {
  uint32_t seen = 0;
  for (;;) {
    // The stop is set before its generation change: a worker that has
    // already taken that generation as seen finds the stop here.
    if (stop_) return;
    generation_.wait(seen);
    if (stop_) return;
    TLoop loop;
    {
      std::lock_guard lock(mutex_);
      loop = loop_;
      // Read under the same lock as the loop, so the two belong together.
      seen = generation_.load();
    }
    if (loop.Call != nullptr) RunChunks(seen, loop);
  }
}

}  // namespace plicorama
