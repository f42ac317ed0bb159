/*
 * Checks the grid that divides a rectangle into equal cells: SetRect stores the area, Layout
 * computes the cells from it, and GetCell reads them back. A new rectangle therefore leaves the
 * cells as they were until a Layout with positive counts follows.
 */
#include "display/CellGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(CellGrid, FiveByFiveLayoutOfTheExampleRectangle) {
  CCellGrid grid;
  grid.SetRect(RECT{10, 20, 323, 333});
  grid.Layout(5, 5);
  // 313 pixels over 5 cells is 62.6 each. Offsets are truncated after multiplying, so column 2
  // starts at 10 + 125 = 135, while the width is cut to 62, which leaves a one-pixel gap after
  // column 1.
  const LONG lefts[] = {10, 72, 135, 197, 260};
  const LONG tops[] = {20, 82, 145, 207, 270};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      const RECT cell = grid.GetCell(c, r);
      EXPECT_EQ(cell, (RECT{lefts[c], tops[r], lefts[c] + 62, tops[r] + 62})) << c << "," << r;
    }
  }
  EXPECT_EQ(grid.GetLeft(), 10);
  EXPECT_EQ(grid.GetTop(), 20);
}

TEST(CellGrid, IndexIsColumnPlusRowTimesColumnsAndNothingOutsideIt) {
  CCellGrid grid;
  EXPECT_EQ(grid.GetCell(0, 0), RECT{}) << "before any layout";
  grid.SetRect(RECT{0, 0, 100, 100});
  grid.Layout(5, 5);
  EXPECT_EQ(grid.GetCell(5, 0), grid.GetCell(0, 1)) << "columns are not tested one by one";
  // Index 0 + 5 * 5 = 25 is one past the last cell, 24.
  EXPECT_EQ(grid.GetCell(0, 5), RECT{});
  EXPECT_EQ(grid.GetCell(-1, 0), RECT{});
  EXPECT_EQ(grid.GetCell(4, 4), (RECT{80, 80, 100, 100}));
}

TEST(CellGrid, LayoutWithoutColumnsOrRowsKeepsThePreviousCells) {
  CCellGrid grid;
  grid.SetRect(RECT{0, 0, 50, 50});
  grid.Layout(5, 5);
  const RECT before = grid.GetCell(2, 3);
  grid.SetRect(RECT{0, 0, 500, 500});
  for (auto [cols, rows] : {std::pair{0, 5}, std::pair{5, -1}, std::pair{-3, 0}}) {
    grid.Layout(cols, rows);
    EXPECT_EQ(grid.GetCols(), 5);
    EXPECT_EQ(grid.GetRows(), 5);
    EXPECT_EQ(grid.GetCell(2, 3), before);
  }
  grid.Layout(2, 1);  // a real layout replaces all 25 cells with 2
  EXPECT_EQ(grid.GetCell(1, 0), (RECT{250, 0, 500, 500}));
  EXPECT_EQ(grid.GetCell(2, 0), RECT{});
}

}  // namespace
