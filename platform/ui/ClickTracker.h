#pragma once
// Turns button presses into the classic press / double-click sequence: a press on the same
// window as the previous one, within the double-click time and inside the double-click
// square centred on the previous press, is a double-click; the press after a double-click
// starts afresh.

#include <cstdint>

#include "platform/core/Types.h"

namespace platform {

class CClickTracker {
 public:
  CClickTracker(UINT timeMs, SIZE square) : m_nTime(timeMs), m_square(square) {}

  // `window` identifies the receiver, `point` is in screen pixels, `time` in milliseconds.
  // True when this press is a double-click.
  bool Press(HWND window, POINT point, std::uint32_t time);
  // The same for a press the window system has judged by its own time and rectangle: a
  // double-click still needs the same receiver as the press before.
  bool PressJudged(HWND window, bool doubleBySystem);
  // Forgets the previous press (a press that went nowhere, a window that went away).
  void Reset() { m_bHavePrevious = false; }

 private:
  UINT m_nTime;
  SIZE m_square;
  bool m_bHavePrevious = false;
  HWND m_hwndPrevious = nullptr;
  POINT m_ptPrevious{};
  std::uint32_t m_nTimePrevious = 0;
};

}  // namespace platform
