/*
 * SetRect gives board and grid the same rectangle, then calls Layout, which reads the one just
 * stored.
 */
#include "display/GridPanel.h"

CGridPanel::CGridPanel(int cols, int rows) : m_nCols(cols), m_nRows(rows) {}

CGridPanel::~CGridPanel() = default;

void CGridPanel::SetRect(RECT rect) {
  m_rcBoard = rect;
  m_cells.SetRect(rect);
  m_cells.Layout(m_nCols, m_nRows);
}

RECT CGridPanel::GetGridCell(int col, int row) { return m_cells.GetCell(col, row); }
