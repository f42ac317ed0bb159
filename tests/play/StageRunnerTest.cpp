#include "play/StageRunner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/Wnd.h"
#include "settings/Progress.h"
#include "tests/play/PlayTestSupport.h"
#include "tests/support/StageSolutions.h"
#include "tests/support/TempFolder.h"

namespace {

const char kDone[] = "\x8A\xAE\x90\xAC!!";  // 完成!!

// The dialog's arrangement: a window, the board and the runner bound to both, destroyed
// runner first.
class StageRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_nSavedCount = CProgress::Instance()->GetCleared();
    m_window.AttachHandle();
    m_board.SetRect(RECT{11, 7, 11 + 313, 7 + 311});
    m_runner.SetOwner(&m_window);
    m_runner.SetBoard(&m_board);
  }
  void TearDown() override {
    m_runner.StopAndWait();
    CProgress::Instance()->SetCleared(m_nSavedCount);
  }

  // Counts outside 0..9 only come from the settings file.
  static void SetCount(int count) {
    if (count >= 0 && count <= 9) {
      CProgress::Instance()->SetCleared(count);
      return;
    }
    CTempFolder folder;
    ASSERT_TRUE(folder.IsValid());
    WriteBytes(folder.File("Setting.ini"), "[Param]\nStage=" + std::to_string(count) + "\n");
    CCurrentFolder inside(folder.Path());
    ASSERT_TRUE(inside.Entered());
    CProgress::Instance()->Load();
    ASSERT_EQ(CProgress::Instance()->GetCleared(), count);
  }

  // Start as the dialog does it, and wait until the stage is set up.
  void StartStage(int stage) {
    const int before = m_window.GetInvalidateCount();
    m_runner.m_nStage = stage;
    m_runner.Start();
    ASSERT_TRUE(WaitUntil([&] { return m_window.GetInvalidateCount() > before; }));
  }

  // The player's double-clicks, from this thread as from the user-interface thread.
  void PlaySolution(int stage) {
    for (const Jump& j : kStages[stage].solution) ClickJump(m_board, j);
  }

  bool WaitForMessage(const char* text) {
    return WaitUntil([&] { return m_runner.GetMessage() == text; });
  }

  int m_nSavedCount = 0;
  CWnd m_window;
  CPieceBoard m_board;
  CStageRunner m_runner;
};

struct ProgressCase {
  int stage;
  int before;
  int after;
};

// Cases print as the rule reads: stage index, count before, count after.
inline void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << "stage " << c.stage << ", count " << c.before << " -> " << c.after;
}

class StageRunnerProgressTest : public StageRunnerTest, public ::testing::WithParamInterface<ProgressCase> {};

// The window system hears of a change to the kept state once per rise of the count, before
// the message shows, and never of a stage that starts or of one cleared again.
TEST_P(StageRunnerProgressTest, ClearingAStageRaisesTheCountByTheRule) {
  const ProgressCase& c = GetParam();
  SetCount(c.before);
  const int invalidations = m_window.GetInvalidateCount();
  const int changes = platform::headless::Screen().KeptStateChangeCount();
  StartStage(c.stage);
  EXPECT_EQ(m_board.CountPieces(), static_cast<int>(kStages[c.stage].cells.size()));
  EXPECT_EQ(platform::headless::Screen().KeptStateChangeCount(), changes) << "a start changes nothing kept";
  PlaySolution(c.stage);
  ASSERT_TRUE(WaitForMessage(kDone));
  EXPECT_EQ(CProgress::Instance()->GetCleared(), c.after);
  EXPECT_EQ(platform::headless::Screen().KeptStateChangeCount(), changes + (c.after != c.before ? 1 : 0));
  EXPECT_EQ(m_board.CountPieces(), 1);
  // The message shows a moment before its invalidation lands.
  EXPECT_TRUE(WaitUntil([&] { return m_window.GetInvalidateCount() == invalidations + 2; })) << "set-up and message";
  m_runner.StopAndWait();  // cuts the two seconds short
  EXPECT_TRUE(m_runner.GetMessage().IsEmpty());
  EXPECT_EQ(m_window.GetInvalidateCount(), invalidations + 3) << "the cleared message too";
  EXPECT_EQ(m_board.CountPieces(), 1) << "the last piece stays on the board";
}

INSTANTIATE_TEST_SUITE_P(Rule, StageRunnerProgressTest,
                         ::testing::Values(ProgressCase{0, 0, 1}, ProgressCase{2, 4, 4}, ProgressCase{4, 4, 5},
                                           ProgressCase{4, 5, 5}, ProgressCase{0, -3, 1}, ProgressCase{1, 1, 2},
                                           ProgressCase{3, 9, 9}));

TEST_F(StageRunnerTest, StopDuringPlayLeavesCountMessageAndPieces) {
  SetCount(2);
  StartStage(2);
  ClickJump(m_board, kStages[2].solution[0]);
  const int invalidations = m_window.GetInvalidateCount();
  m_runner.RequestStop();
  ASSERT_TRUE(m_runner.WaitForWorker());
  EXPECT_EQ(CProgress::Instance()->GetCleared(), 2);
  EXPECT_TRUE(m_runner.GetMessage().IsEmpty());
  EXPECT_EQ(m_board.CountPieces(), 8);
  EXPECT_EQ(m_window.GetInvalidateCount(), invalidations);
  EXPECT_FALSE(m_runner.IsStopRequested()) << "the checkpoint took the request";
}

// The one case that sits through the whole completion pause.
TEST_F(StageRunnerTest, StopDuringTheCompletionMessageShowsItToTheEnd) {
  SetCount(0);
  StartStage(0);
  PlaySolution(0);
  ASSERT_TRUE(WaitForMessage(kDone));
  m_runner.RequestStop();
  EXPECT_EQ(CProgress::Instance()->GetCleared(), 1) << "raised before the message";
  ASSERT_TRUE(m_runner.WaitForWorker());
  EXPECT_TRUE(m_runner.GetMessage().IsEmpty());
  EXPECT_TRUE(m_runner.IsStopRequested()) << "no checkpoint after the loop: the flag stays";

  StartStage(1);  // and the next start runs normally
  EXPECT_EQ(m_board.CountPieces(), 4);
  PlaySolution(1);
  ASSERT_TRUE(WaitForMessage(kDone));
  EXPECT_EQ(CProgress::Instance()->GetCleared(), 2);
}

TEST_F(StageRunnerTest, StartDuringTheCompletionPauseEndsTheOldRunFirst) {
  SetCount(0);
  StartStage(0);
  PlaySolution(0);
  ASSERT_TRUE(WaitForMessage(kDone));
  const int invalidations = m_window.GetInvalidateCount();
  m_runner.m_nStage = 3;
  m_runner.Start();
  // By the time Start returns the old worker has cleared its message and invalidated.
  EXPECT_GE(m_window.GetInvalidateCount(), invalidations + 1);
  EXPECT_TRUE(m_runner.GetMessage().IsEmpty());
  // The message can be seen a moment before its invalidation lands, so the count taken
  // above may be one short: wait for the new position, then for its invalidation.
  ASSERT_TRUE(WaitUntil([&] { return m_board.CountPieces() == 6; }));
  EXPECT_TRUE(WaitUntil([&] { return m_window.GetInvalidateCount() >= invalidations + 2; }));
  PlaySolution(3);
  ASSERT_TRUE(WaitForMessage(kDone));
  EXPECT_EQ(CProgress::Instance()->GetCleared(), 4) << "a count of 1 is at most index 3: raised to 4";
}

TEST_F(StageRunnerTest, StageWithoutPiecesCompletesAtOnce) {
  struct Case {
    int stage;
    int before;
    int after;
  };
  for (const Case& c : {Case{5, 4, 6}, Case{-1, 0, 0}, Case{9, 9, 9}}) {
    SetCount(c.before);
    StartStage(c.stage);
    ASSERT_TRUE(WaitForMessage(kDone)) << c.stage;
    EXPECT_EQ(m_board.CountPieces(), 0);
    EXPECT_EQ(CProgress::Instance()->GetCleared(), c.after) << c.stage;
    m_runner.StopAndWait();
  }
}

TEST_F(StageRunnerTest, WindowGoneDuringThePauseIsHarmless) {
  StartStage(0);
  PlaySolution(0);
  ASSERT_TRUE(WaitForMessage(kDone));
  m_window.DetachHandle();
  const int invalidations = m_window.GetInvalidateCount();
  m_runner.StopAndWait();
  EXPECT_EQ(m_window.GetInvalidateCount(), invalidations);
}

TEST(StageRunner, RunsWithoutOwnerAndDoesNothingWithoutBoard) {
  CPieceBoard board;
  board.SetRect(RECT{0, 0, 300, 300});
  {
    CStageRunner unbound;
    unbound.Start();
    EXPECT_TRUE(unbound.WaitForWorker());
    EXPECT_TRUE(unbound.GetMessage().IsEmpty());
  }
  const int saved = CProgress::Instance()->GetCleared();
  CStageRunner runner;
  runner.SetBoard(&board);
  runner.m_nStage = 1;
  runner.Start();
  ASSERT_TRUE(WaitUntil([&] { return board.CountPieces() == 4; }));
  for (const Jump& j : kStages[1].solution) ClickJump(board, j);
  ASSERT_TRUE(WaitUntil([&] { return runner.GetMessage() == kDone; }));
  runner.StopAndWait();
  CProgress::Instance()->SetCleared(saved);
}

TEST(StageRunner, DestroyedDuringThePauseWaitsForItsWorker) {
  CPieceBoard board;
  CWnd window;
  window.AttachHandle();
  {
    CStageRunner runner;
    runner.SetOwner(&window);
    runner.SetBoard(&board);
    runner.m_nStage = -1;  // completes at once and sits in the pause
    runner.Start();
    ASSERT_TRUE(WaitUntil([&] { return runner.GetMessage() == kDone; }));
  }
  // Three invalidations: the worker got through its whole run before the runner went.
  EXPECT_EQ(window.GetInvalidateCount(), 3);
}

}  // namespace
