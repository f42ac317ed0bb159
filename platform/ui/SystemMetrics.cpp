/*
 * Answers screen and double-click queries from the backend while the UI loop is open and from
 * fallback values otherwise; icon sizes are constant.
 */
#include "platform/ui/Styles.h"
#include "platform/ui/UiLoop.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      platform::CUiLoop& loop = platform::CUiLoop::Instance();
      if (!loop.IsOpen()) return index == SM_CXSCREEN ? 1024 : 768;
      const SIZE size = loop.Backend().ScreenSize();
      return index == SM_CXSCREEN ? size.cx : size.cy;
    }
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: {
      platform::CUiLoop& loop = platform::CUiLoop::Instance();
      // A default-constructed DoubleClickSettings supplies both this square and the time in
      // GetDoubleClickTime, so the fallbacks stay in step.
      const SIZE square = loop.IsOpen() ? loop.Backend().DoubleClick().square : platform::DoubleClickSettings{}.square;
      return index == SM_CXDOUBLECLK ? square.cx : square.cy;
    }
    default:
      // An index not listed above gives 0.
      return 0;
  }
}

UINT GetDoubleClickTime() {
  platform::CUiLoop& loop = platform::CUiLoop::Instance();
  return loop.IsOpen() ? loop.Backend().DoubleClick().timeMs : platform::DoubleClickSettings{}.timeMs;
}
