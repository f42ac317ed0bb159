#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "board/StageLayout.h"
#include "platform/ui/Wnd.h"
#include "play/StageRunner.h"
#include "settings/Progress.h"
#include "tests/play/PlayTestSupport.h"
#include "tests/support/StageSolutions.h"

namespace {

const char kDone[] = "\x8A\xAE\x90\xAC!!";  // 完成!!

class StageRunnerStressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nSavedCount = CProgress::Instance()->GetCleared();
    m_window.AttachHandle();
    m_board.SetRect(RECT{0, 0, 303, 303});
    m_runner.SetOwner(&m_window);
    m_runner.SetBoard(&m_board);
  }
  void TearDown() override {
    m_runner.StopAndWait();
    CProgress::Instance()->SetCleared(m_nSavedCount);
  }
  int m_nSavedCount = 0;
  CWnd m_window;
  CPieceBoard m_board;
  CStageRunner m_runner;
};

// Start after Start after Stop, as fast as the user-interface thread can: every run is over
// before the next begins, whatever state it was in.
TEST_F(StageRunnerStressTest, ThousandsOfStartStopCycles) {
  for (int i = 0; i < 2000; ++i) {
    m_runner.m_nStage = i % 5;
    m_runner.Start();
    if (i % 3 == 0) m_runner.RequestStop();
  }
  m_runner.StopAndWait();
  EXPECT_FALSE(m_runner.IsRunning());
}

// Stage index -1 sets up nothing, so each run goes straight into its completion pause; the
// next Start cuts it, without raising the count.
TEST_F(StageRunnerStressTest, CyclesThroughTheCompletionPause) {
  CProgress::Instance()->SetCleared(3);
  for (int i = 0; i < 1000; ++i) {
    m_runner.m_nStage = -1;
    m_runner.Start();
    if (i % 2 == 0) {
      ASSERT_TRUE(WaitUntil([&] { return m_runner.GetMessage() == kDone; }));
    }
    if (i % 5 == 0) m_runner.RequestStop();  // ignored by a run in its pause
  }
  m_runner.StopAndWait();
  EXPECT_TRUE(m_runner.GetMessage().IsEmpty());
  EXPECT_EQ(CProgress::Instance()->GetCleared(), 3);
}

// Double-clicks land while stages are being set up on the worker. The board must always
// hold a whole position: after each set-up the count is the layout's count minus the jumps
// made, and the runner only ever declares a clear with one piece left.
TEST_F(StageRunnerStressTest, DoubleClicksDuringSetUp) {
  std::atomic<bool> done{false};
  std::atomic<long> clicks{0};
  std::thread clicker([&] {
    int n = 0;
    while (!done.load()) {
      const StageCase& stage = kStages[n % 5];
      ClickJump(m_board, stage.solution[static_cast<std::size_t>(n / 5) % stage.solution.size()]);
      ++n;
      clicks.fetch_add(1);
    }
  });
  int falseClears = 0;
  for (int i = 0; i < 1000; ++i) {
    m_runner.m_nStage = i % 5;
    m_runner.Start();
    if (i % 4 == 0) {
      m_runner.WaitForWorker(1);
      if (m_runner.GetMessage() == kDone && m_board.CountPieces() > 1) ++falseClears;
    }
  }
  done = true;
  clicker.join();
  m_runner.StopAndWait();
  EXPECT_EQ(falseClears, 0);
  EXPECT_GT(clicks.load(), 0);

  // Quiet board: a set-up gives exactly the layout.
  for (int stage = 0; stage < 5; ++stage) {
    m_runner.m_nStage = stage;
    const int before = m_window.GetInvalidateCount();
    m_runner.Start();
    ASSERT_TRUE(WaitUntil([&] { return m_window.GetInvalidateCount() > before; }));
    EXPECT_EQ(m_board.CountPieces(), static_cast<int>(CStageLayout::GetCells(stage).size()));
  }
}

}  // namespace
