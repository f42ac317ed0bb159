/*
 * Judges double-clicks from one remembered press, which both methods read and replace.
 */
#include "platform/ui/ClickTracker.h"

namespace platform {

bool CClickTracker::Press(HWND window, POINT point, std::uint32_t time) {
  // The unsigned difference survives a wrap of the clock: 5 - 0xFFFFFFFB is 10.
  if (m_bHavePrevious && window == m_hwndPrevious && time - m_nTimePrevious <= m_nTime) {
    // Half-open: a square 4 wide around x = 100 takes 98 to 101.
    const RECT square{m_ptPrevious.x - m_square.cx / 2, m_ptPrevious.y - m_square.cy / 2,
                      m_ptPrevious.x + m_square.cx / 2, m_ptPrevious.y + m_square.cy / 2};
    if (PtInRect(&square, point)) {
      m_bHavePrevious = false;
      return true;
    }
  }
  m_bHavePrevious = true;
  m_hwndPrevious = window;
  m_ptPrevious = point;
  m_nTimePrevious = time;
  return false;
}

bool CClickTracker::PressJudged(HWND window, bool doubleBySystem) {
  const bool dbl = doubleBySystem && m_bHavePrevious && window == m_hwndPrevious;
  m_bHavePrevious = !dbl;
  m_hwndPrevious = window;
  return dbl;
}

}  // namespace platform
