#include "board/StageLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/support/BoardTestSupport.h"
#include "tests/support/StageSolutions.h"

namespace {

std::set<std::pair<int, int>> Occupied(const CPieceBoard& board) {
  std::set<std::pair<int, int>> cells;
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r)
      if (board.GetPiece(c, r) != nullptr) cells.insert({c, r});
  return cells;
}

class StageLayoutTest : public ::testing::TestWithParam<StageCase> {};

TEST_P(StageLayoutTest, SetupPlacesExactlyTheTableAfterAnyEarlierPosition) {
  const StageCase& stage = GetParam();
  CPieceBoard board;
  for (int c = 0; c < 5; ++c) board.PlacePiece(c, 4);  // left over from a stopped stage
  board.PlacePiece(0, 0);
  CStageLayout::Setup(&board, stage.stage);
  const std::set<std::pair<int, int>> expected(stage.cells.begin(), stage.cells.end());
  EXPECT_EQ(Occupied(board), expected);
  EXPECT_EQ(board.CountPieces(), static_cast<int>(stage.cells.size()));
}

// Played through TryJump at computed click points on a board of odd size and offset, so the
// cells are of uneven widths.
TEST_P(StageLayoutTest, PlaysDownToOnePieceByDoubleClicks) {
  const StageCase& stage = GetParam();
  CPieceBoard board;
  board.SetRect(RECT{17, 9, 17 + 313, 9 + 307});
  CStageLayout::Setup(&board, stage.stage);
  int expected = board.CountPieces();
  for (const Jump& j : stage.solution) {
    ASSERT_NE(board.GetPiece(j.fromCol, j.fromRow), nullptr);
    ClickJump(board, j);
    --expected;
    ASSERT_EQ(board.CountPieces(), expected) << j.fromCol << "," << j.fromRow << " -> " << j.toCol << "," << j.toRow;
    ASSERT_NE(board.GetPiece(j.toCol, j.toRow), nullptr);
  }
  EXPECT_EQ(board.CountPieces(), 1);
  // With one piece left no click changes anything.
  const auto last = Occupied(board);
  for (Band band : {Band::Left, Band::Right, Band::Up, Band::Down}) {
    board.TryJump(PointIn(board, last.begin()->first, last.begin()->second, band));
  }
  EXPECT_EQ(Occupied(board), last);
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageLayoutTest, ::testing::ValuesIn(kStages),
                         [](const auto& test) { return "Stage" + std::to_string(test.param.stage + 1); });

TEST(StageLayout, IndexOutsideTheTableLeavesTheBoardEmpty) {
  CPieceBoard board;
  for (int stage : {5, 9, -1, 1 << 30}) {
    board.PlacePiece(2, 2);
    CStageLayout::Setup(&board, stage);
    EXPECT_EQ(board.CountPieces(), 0) << stage;
    EXPECT_TRUE(CStageLayout::GetCells(stage).empty());
  }
  CStageLayout::Setup(nullptr, 0);  // no board: nothing to do, no crash
}

}  // namespace
