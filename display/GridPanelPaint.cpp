// The grid lines of a grid panel.

#include "display/DcPainter.h"
#include "display/GameColours.h"
#include "display/GridPanel.h"

void CGridPanel::DrawGrid(CDC* pDC, COLORREF fillColour) {
  CDcPainter painter(pDC, 0);
  for (int r = 0; r < m_nRows; ++r) {
    for (int c = 0; c < m_nCols; ++c) painter.DrawFramedRect(GetGridCell(c, r), kGameDarkGrey, fillColour);
  }
}
