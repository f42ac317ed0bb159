/*
 * Keeps the panel's board rectangle and caption and tests points against the three button
 * rectangles; UpdateHover turns those tests into the flags that the drawing routines read.
 */
#include "display/Panel.h"

CPanel::CPanel() = default;

CPanel::~CPanel() = default;

void CPanel::SetRect(RECT rect) { m_rcBoard = rect; }

void CPanel::SetCaption(CString text) { m_strCaption = text; }

// PtInRect leaves out the right and bottom edges, so a rectangle still all zero contains no point.
BOOL CPanel::HitStart(POINT pt) const { return PtInRect(&m_rcStart, pt); }

BOOL CPanel::HitStop(POINT pt) const { return PtInRect(&m_rcStop, pt); }

BOOL CPanel::HitExit(POINT pt) const { return PtInRect(&m_rcExit, pt); }

BOOL CPanel::UpdateHover(POINT pt) {
  BOOL changed = FALSE;
  // All three on either screen: the hidden button's flag is simply not drawn.
  const auto update = [&changed](BOOL& hover, BOOL inside) {
    if (inside != hover) changed = TRUE;
    hover = inside ? TRUE : FALSE;
  };
  update(m_bHoverStart, HitStart(pt));
  update(m_bHoverStop, HitStop(pt));
  update(m_bHoverExit, HitExit(pt));
  return changed;
}
