#pragma once
// The cell rectangles of a grid panel, laid out row by row. They serve the grid lines
// only; the pieces and the jump use the board's own geometry, whose cells meet exactly.

#include "platform/core/Types.h"
#include "util/LockedList.h"

class CCellGrid {
 public:
  CCellGrid();
  virtual ~CCellGrid();
  CCellGrid(const CCellGrid&) = delete;
  CCellGrid& operator=(const CCellGrid&) = delete;

  // Stores the rectangle; the cells follow at the next Layout.
  void SetRect(RECT rect);
  int GetLeft() const { return m_rect.left; }
  int GetTop() const { return m_rect.top; }

  // Fewer than one column or row leaves the previous layout untouched.
  void Layout(int cols, int rows);
  // The cell at col + row * columns, or the empty rectangle when there is none.
  RECT GetCell(int col, int row);

  int GetCols() const { return m_nCols; }
  int GetRows() const { return m_nRows; }

 protected:
  RECT m_rect{};
  int m_nCols = 0;
  int m_nRows = 0;
  CLockedList<RECT> m_rects;
};
