#include "display/PenBrushScope.h"

#include "platform/gdi/DC.h"

CPenBrushScope::CPenBrushScope(CDC* pDC, BOOL bXorMode) : m_pDC(pDC) {
  if (m_pDC != nullptr && bXorMode) m_pDC->SetROP2(R2_XORPEN);
}

CPenBrushScope::~CPenBrushScope() {
  if (m_pDC == nullptr) return;
  // An empty saved pointer (the selection failed) selects nothing back.
  m_pDC->SelectObject(m_pOldPen);
  m_pDC->SelectObject(m_pOldBrush);
  m_pen.DeleteObject();
  m_brush.DeleteObject();
  m_pDC->SetROP2(R2_COPYPEN);
}
