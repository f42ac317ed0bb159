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
    case SM_CYDOUBLECLK:
      return 4;
    default:
      return 0;
  }
}

UINT GetDoubleClickTime() { return 500; }
