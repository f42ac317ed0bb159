#pragma once
// A panel divided into columns and rows; the grid lines are drawn from its cell grid.

#include "display/CellGrid.h"
#include "display/Panel.h"

class CGridPanel : public CPanel {
 public:
  CGridPanel(int cols, int rows);
  ~CGridPanel() override;

  // Also lays the cells out anew.
  void SetRect(RECT rect) override;
  RECT GetGridCell(int col, int row);

  // Every cell of the grid, outlined, with the given interior (display/GridPanelPaint.cpp).
  void DrawGrid(CDC* pDC, COLORREF fillColour);

 protected:
  int m_nCols;
  int m_nRows;
  CCellGrid m_cells;
};
