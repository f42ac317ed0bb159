#include "platform/ui/ClickTracker.h"

namespace platform {

BOOL CClickTracker::Press(HWND window, POINT point, std::uint32_t time) {
  if (m_bHavePrevious && window == m_hwndPrevious && time - m_nTimePrevious <= m_nTime) {
    const RECT square{m_ptPrevious.x - m_square.cx / 2, m_ptPrevious.y - m_square.cy / 2,
                      m_ptPrevious.x + m_square.cx / 2, m_ptPrevious.y + m_square.cy / 2};
    if (PtInRect(&square, point)) {
      m_bHavePrevious = FALSE;
      return TRUE;
    }
  }
  m_bHavePrevious = TRUE;
  m_hwndPrevious = window;
  m_ptPrevious = point;
  m_nTimePrevious = time;
  return FALSE;
}

BOOL CClickTracker::PressJudged(HWND window, BOOL doubleBySystem) {
  const BOOL dbl = doubleBySystem && m_bHavePrevious && window == m_hwndPrevious;
  m_bHavePrevious = dbl ? FALSE : TRUE;
  m_hwndPrevious = window;
  return dbl;
}

}  // namespace platform
