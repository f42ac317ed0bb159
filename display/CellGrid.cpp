/*
 * Divides a rectangle into equally sized cells, kept as a row-by-row list. Layout rebuilds that
 * list from the stored rectangle, and GetCell finds a cell in it using the column count of the
 * same layout.
 */
#include "display/CellGrid.h"

CCellGrid::CCellGrid() = default;

CCellGrid::~CCellGrid() { m_rects.DeleteAll(); }

void CCellGrid::SetRect(RECT rect) { m_rect = rect; }

void CCellGrid::Layout(int cols, int rows) {
  if (cols < 1 || rows < 1) return;
  m_rects.DeleteAll();
  m_nCols = cols;
  m_nRows = rows;
  // 64-bit products: a huge rectangle must not overflow into nonsense cells.
  const long long width = static_cast<long long>(m_rect.right) - m_rect.left;
  const long long height = static_cast<long long>(m_rect.bottom) - m_rect.top;
  const LONG cellWidth = static_cast<LONG>(width / cols);
  const LONG cellHeight = static_cast<LONG>(height / rows);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      RECT* cell = m_rects.AddNew();
      // Multiplying before dividing spreads the remainder over the origins: 303 pixels in 5
      // columns start at 0, 60, 121, 181 and 242, each cell 60 wide.
      cell->left = static_cast<LONG>(m_rect.left + (width * c) / cols);
      cell->right = cell->left + cellWidth;
      cell->top = static_cast<LONG>(m_rect.top + (height * r) / rows);
      cell->bottom = cell->top + cellHeight;
    }
  }
}

RECT CCellGrid::GetCell(int col, int row) {
  const long long index = static_cast<long long>(col) + static_cast<long long>(row) * m_nCols;
  // Only the combined index is checked: in a 5 x 5 layout, column 5 of row 0 gives the first cell
  // of row 1.
  if (index < 0 || index >= m_rects.GetCount()) return RECT{};
  const RECT* cell = m_rects.GetAt(static_cast<int>(index));
  return cell != nullptr ? *cell : RECT{};
}
