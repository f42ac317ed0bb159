// The polling pass of a running stage, CountPieces and CheckPoint, allocates nothing; nor
// does peeking on a thread that has no queue. Counted by replacing the global allocator
// for this test program (it forwards to malloc, so the other tests are unaffected).

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "board/StageLayout.h"
#include "play/WorkerTask.h"
#include "tests/play/PlayTestSupport.h"

namespace {
thread_local long tls_allocations = 0;
}

void* operator new(std::size_t size) {
  ++tls_allocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  ++tls_allocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class CPollingTask : public CWorkerTask {
 public:
  explicit CPollingTask(CPieceBoard* board) : m_pBoard(board) {}
  ~CPollingTask() override { StopAndWait(); }
  void Run() override {
    CheckPoint();  // the first pass may set things up once
    const long before = tls_allocations;
    long count = 0;
    for (int i = 0; i < 10000; ++i) {
      count += m_pBoard->CountPieces();
      CheckPoint();
    }
    m_nAllocations = tls_allocations - before;
    m_nCounted = count;
  }
  std::atomic<long> m_nAllocations{-1};
  std::atomic<long> m_nCounted{0};

 private:
  CPieceBoard* m_pBoard;
};

TEST(PollingAllocation, APollingPassAllocatesNothing) {
  CPieceBoard board;
  CStageLayout::Setup(&board, 2);
  CPollingTask task(&board);
  task.Start();
  ASSERT_TRUE(task.WaitForWorker());
  EXPECT_EQ(task.m_nAllocations.load(), 0);
  EXPECT_EQ(task.m_nCounted.load(), 9L * 10000);
}

TEST(PollingAllocation, PeekingWithoutAQueueAllocatesNothing) {
  long allocations = -1;
  std::thread plain([&] {
    MSG msg;
    const long before = tls_allocations;
    for (int i = 0; i < 1000; ++i) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    allocations = tls_allocations - before;
  });
  plain.join();
  EXPECT_EQ(allocations, 0);
}

}  // namespace
