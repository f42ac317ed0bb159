#include "board/PieceBoard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "tests/support/BoardTestSupport.h"

namespace {

using Cells = std::initializer_list<std::pair<int, int>>;

class PieceBoardTest : public ::testing::Test {
 protected:
  void Place(Cells cells) {
    for (auto [c, r] : cells) m_board.PlacePiece(c, r);
  }
  bool Has(int col, int row) const { return m_board.GetPiece(col, row) != nullptr; }
  CPieceBoard m_board;
};

TEST_F(PieceBoardTest, CellOperationsAtTheBounds) {
  EXPECT_EQ(m_board.GetSize(), 5);
  EXPECT_EQ(m_board.CountPieces(), 0);
  for (auto [c, r] : {std::pair{5, 0}, std::pair{-1, 2}, std::pair{0, 5}, std::pair{2, -1}}) {
    EXPECT_FALSE(m_board.IsValidCell(c, r));
    m_board.PlacePiece(c, r);
    EXPECT_EQ(m_board.GetCellRect(c, r), RECT{});
  }
  EXPECT_EQ(m_board.CountPieces(), 0);

  m_board.PlacePiece(1, 3);
  CPieceBase* first = m_board.GetPiece(1, 3);
  m_board.PlacePiece(1, 3);
  EXPECT_EQ(m_board.GetPiece(1, 3), first) << "an occupied cell keeps its piece";
  EXPECT_EQ(m_board.CountPieces(), 1);
  EXPECT_EQ(m_board.GetPiece(3, 1), nullptr) << "column first, not row first";

  m_board.PlacePiece(3, 1);
  CPieceBase* second = m_board.GetPiece(3, 1);
  m_board.MovePiece(1, 3, 3, 1);
  EXPECT_EQ(m_board.GetPiece(1, 3), first) << "moving onto a piece moves nothing";
  EXPECT_EQ(m_board.GetPiece(3, 1), second);
  m_board.MovePiece(0, 0, 4, 4);
  EXPECT_EQ(m_board.CountPieces(), 2) << "an empty source changes nothing";
  m_board.MovePiece(1, 3, 0, 0);
  EXPECT_EQ(m_board.GetPiece(0, 0), first);
  EXPECT_FALSE(Has(1, 3));
  m_board.MovePiece(0, 0, 5, 0);
  EXPECT_EQ(m_board.GetPiece(0, 0), first) << "invalid target";

  m_board.RemovePiece(2, 2);
  m_board.RemovePiece(7, 7);
  EXPECT_EQ(m_board.CountPieces(), 2);
  m_board.RemovePiece(0, 0);
  EXPECT_EQ(m_board.CountPieces(), 1);

  Place({{0, 0}, {4, 4}, {2, 2}});
  m_board.ClearPieces();
  EXPECT_EQ(m_board.CountPieces(), 0);
  for (int c = 0; c < 5; ++c)
    for (int r = 0; r < 5; ++r) EXPECT_FALSE(Has(c, r));
}

TEST_F(PieceBoardTest, CellGeometryOfThe303PixelBoard) {
  m_board.SetRect(RECT{0, 0, 303, 303});
  const LONG edges[] = {0, 60, 121, 181, 242, 303};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m_board.GetCellRect(i, 0), (RECT{edges[i], 0, edges[i + 1], 60})) << i;
    EXPECT_EQ(m_board.GetCellRect(0, i), (RECT{0, edges[i], 60, edges[i + 1]})) << i;
  }
  struct Case {
    LONG x;
    int col;
  };
  // x = 60 belongs to column 0 although column 0's rectangle ends there; likewise 121.
  for (const Case& c : {Case{0, 0}, Case{59, 0}, Case{60, 0}, Case{61, 1}, Case{121, 1}, Case{122, 2}, Case{302, 4}}) {
    EXPECT_EQ(m_board.ColumnFromPoint(POINT{c.x, 5}), c.col) << c.x;
    EXPECT_EQ(m_board.RowFromPoint(POINT{5, c.x}), c.col) << c.x;
  }
}

TEST_F(PieceBoardTest, CellGeometryOfAnOffsetBoard) {
  m_board.SetRect(RECT{10, 20, 323, 333});
  const LONG edges[] = {10, 72, 135, 197, 260, 323};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(m_board.GetCellRect(i, i), (RECT{edges[i], edges[i] + 10, edges[i + 1], edges[i + 1] + 10}));
}

// A board of 300 pixels gives 60-pixel cells at 0, 60, ...: the band table of a 60-pixel cell.
TEST_F(PieceBoardTest, HorizontalBandsOfASixtyPixelCell) {
  m_board.SetRect(RECT{0, 0, 300, 300});
  struct Case {
    LONG x;
    bool left;
    bool right;
  };
  // Cell (2, 2) spans x 120..179: left band 120..139, right band 161..179.
  const Case cases[] = {{120, true, false},  {139, true, false}, {140, false, false},
                        {160, false, false}, {161, false, true}, {179, false, true}};
  for (const Case& c : cases) {
    for (bool toLeft : {true, false}) {
      m_board.ClearPieces();
      Place({{2, 2}, {toLeft ? 1 : 3, 2}});
      m_board.TryJump(POINT{c.x, 150});
      const bool jumped = m_board.CountPieces() == 1;
      EXPECT_EQ(jumped, toLeft ? c.left : c.right) << "x=" << c.x << (toLeft ? " left" : " right");
      if (jumped) {
        EXPECT_TRUE(Has(toLeft ? 0 : 4, 2));
      }
    }
  }
}

TEST_F(PieceBoardTest, ThePixelAtTheSharedEdgeOfThe303Board) {
  // x = 60 lies in column 0, in that cell's right band.
  m_board.SetRect(RECT{0, 0, 303, 303});
  Place({{0, 2}, {1, 2}});
  m_board.TryJump(POINT{60, 150});
  EXPECT_TRUE(Has(2, 2));
  EXPECT_EQ(m_board.CountPieces(), 1);
}

TEST_F(PieceBoardTest, ClicksThatMakeNoJump) {
  m_board.SetRect(RECT{0, 0, 300, 300});
  struct Case {
    const char* what;
    Cells pieces;
    POINT pt;
  };
  const Case cases[] = {
      {"outside the board", {{0, 2}, {1, 2}}, {-1, 150}},
      {"on the right edge", {{4, 2}, {3, 2}}, {300, 150}},
      {"on the bottom edge", {{2, 4}, {2, 3}}, {150, 300}},
      {"on an empty cell beside a jumpable pair", {{3, 2}}, {120, 150}},
      {"middle cell empty", {{2, 2}}, {120, 150}},
      {"target occupied", {{2, 2}, {1, 2}, {0, 2}}, {120, 150}},
      {"column 1 never jumps left", {{1, 2}, {0, 2}}, {60, 150}},
      {"column 3 never jumps right", {{3, 2}, {4, 2}}, {239, 150}},
      {"in no band", {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}}, {150, 150}},
  };
  for (const Case& c : cases) {
    m_board.ClearPieces();
    Place(c.pieces);
    const int before = m_board.CountPieces();
    m_board.TryJump(c.pt);
    EXPECT_EQ(m_board.CountPieces(), before) << c.what;
    for (auto [col, row] : c.pieces) EXPECT_TRUE(Has(col, row)) << c.what;
  }
}

TEST_F(PieceBoardTest, CornerRegionPrefersTheHorizontalJump) {
  m_board.SetRect(RECT{0, 0, 300, 300});
  const POINT topLeftOf22{125, 125};

  Place({{2, 2}, {1, 2}, {2, 1}});
  m_board.TryJump(topLeftOf22);
  EXPECT_TRUE(Has(0, 2)) << "left wins when both can be made";
  EXPECT_TRUE(Has(2, 1));

  m_board.ClearPieces();
  Place({{2, 2}, {1, 2}, {0, 2}, {2, 1}});
  m_board.TryJump(topLeftOf22);
  EXPECT_TRUE(Has(2, 0)) << "left target occupied: up";
  EXPECT_FALSE(Has(2, 1));
  EXPECT_TRUE(Has(1, 2));

  // Column 1, top-left corner: never left; up when possible.
  m_board.ClearPieces();
  Place({{1, 2}, {0, 2}, {1, 1}});
  m_board.TryJump(POINT{62, 122});
  EXPECT_TRUE(Has(1, 0));
  EXPECT_TRUE(Has(0, 2));
  EXPECT_EQ(m_board.CountPieces(), 2);
}

TEST_F(PieceBoardTest, JumpDeletesTheMiddlePieceAndMovesTheSameObject) {
  m_board.SetRect(RECT{0, 0, 300, 300});
  Place({{2, 2}, {2, 3}});
  CPieceBase* mover = m_board.GetPiece(2, 2);
  m_board.TryJump(PointIn(m_board, 2, 2, Band::Down));
  EXPECT_EQ(m_board.GetPiece(2, 4), mover);
  EXPECT_EQ(m_board.CountPieces(), 1);
}

TEST_F(PieceBoardTest, EmptyBoardRectangleIgnoresClicks) {
  Place({{0, 0}, {1, 0}});
  m_board.TryJump(POINT{0, 0});
  EXPECT_EQ(m_board.CountPieces(), 2);
  EXPECT_EQ(m_board.ColumnFromPoint(POINT{0, 0}), -1);
}

}  // namespace
