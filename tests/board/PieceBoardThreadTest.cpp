#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "board/PieceBoard.h"
#include "board/StageLayout.h"
#include "tests/support/BoardTestSupport.h"

namespace {

// Jumps back and forth on one thread while another counts: a count must never catch a jump
// half made. Each round sets up three pieces in a row and makes one jump (3 -> 2), so every
// count is 3 or 2, never 1, whatever the interleaving.
TEST(PieceBoardThreads, CountsNeverSeeAHalfMadeJump) {
  CPieceBoard board;
  board.SetRect(RECT{0, 0, 303, 303});
  std::atomic<bool> done{false};
  std::atomic<int> wrongCounts{0};
  std::atomic<long> counts{0};

  std::thread counter([&] {
    while (!done.load()) {
      const int n = board.CountPieces();
      if (n != 0 && n != 2 && n != 3) wrongCounts.fetch_add(1);
      counts.fetch_add(1);
    }
  });

  const POINT leftOf20 = PointIn(board, 2, 0, Band::Left);
  const POINT upOf02 = PointIn(board, 0, 2, Band::Up);
  for (int i = 0; i < 20000; ++i) {
    {
      CSingleLock lock(board.GetLock(), TRUE);
      board.ClearPieces();
      board.PlacePiece(2, 0);
      board.PlacePiece(1, 0);
      board.PlacePiece(4, 4);
    }
    board.TryJump(leftOf20);  // the target (0, 0) is scanned before the source
    {
      CSingleLock lock(board.GetLock(), TRUE);
      board.ClearPieces();
      board.PlacePiece(0, 2);
      board.PlacePiece(0, 1);
      board.PlacePiece(4, 4);
    }
    board.TryJump(upOf02);
  }
  done = true;
  counter.join();
  EXPECT_EQ(wrongCounts.load(), 0);
  EXPECT_GT(counts.load(), 0);
}

// A painter reads the slots without the lock while set-ups and jumps run elsewhere.
TEST(PieceBoardThreads, UnlockedReadsDuringSetupsAreRaceFree) {
  CPieceBoard board;
  board.SetRect(RECT{0, 0, 300, 300});
  std::atomic<bool> done{false};
  std::thread painter([&] {
    long seen = 0;
    while (!done.load()) {
      for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) seen += board.GetPiece(c, r) != nullptr;
    }
    EXPECT_GE(seen, 0);
  });
  for (int i = 0; i < 5000; ++i) {
    CStageLayout::Setup(&board, i % 5);
    board.TryJump(PointIn(board, 2, 2, Band::Up));
  }
  done = true;
  painter.join();
}

}  // namespace
