// One pass of the stage worker's polling loop: the piece count and the checkpoint. The loop
// runs without pause for as long as a stage is played, so a pass must be cheap and must
// allocate nothing; the allocations per pass are reported as a counter.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "board/StageLayout.h"
#include "platform/core/MessageQueue.h"
#include "play/WorkerTask.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
// These are the replacements of the operators above, so free is the right partner of their
// malloc; GCC cannot see that once the benchmark library's news are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class CIdleTask : public CWorkerTask {
 public:
  void Run() override {}
};

void RunPasses(benchmark::State& state, bool withQueue) {
  if (withQueue) platform::EnsureThreadQueue();
  CPieceBoard board;
  CStageLayout::Setup(&board, 2);
  CIdleTask task;
  task.CheckPoint();
  const long before = g_allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.CountPieces());
    task.CheckPoint();
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocs_per_pass"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["allocs_total"] = benchmark::Counter(static_cast<double>(allocations));
}

// A worker made by AfxBeginThread has an (empty) queue; a plain thread has none.
void BM_PollingPassWithQueue(benchmark::State& state) { RunPasses(state, true); }
void BM_PollingPassWithoutQueue(benchmark::State& state) { RunPasses(state, false); }

// The player's side of the same lock: a double-click on the user-interface thread while a
// worker polls flat out on another. The jump must not wait long for the board lock.
void BM_JumpWhileAWorkerPolls(benchmark::State& state) {
  CPieceBoard board;
  board.SetRect(RECT{0, 0, 303, 303});
  std::atomic<bool> done{false};
  std::thread worker([&] {
    CIdleTask task;
    while (!done.load(std::memory_order_relaxed)) {
      benchmark::DoNotOptimize(board.CountPieces());
      task.CheckPoint();
    }
  });
  // Cell (2, 2) spans 121..181: a click in its left band with (1, 2) taken and (0, 2) free.
  const POINT click{125, 150};
  for (auto _ : state) {
    state.PauseTiming();
    {
      CSingleLock lock(board.GetLock(), TRUE);
      board.ClearPieces();
      board.PlacePiece(2, 2);
      board.PlacePiece(1, 2);
    }
    state.ResumeTiming();
    board.TryJump(click);
  }
  done = true;
  worker.join();
}

}  // namespace

// Without a queue first: once the benchmark thread has a queue it keeps it.
BENCHMARK(BM_PollingPassWithoutQueue);
BENCHMARK(BM_PollingPassWithQueue);
BENCHMARK(BM_JumpWhileAWorkerPolls)->UseRealTime();

BENCHMARK_MAIN();
