#pragma once
// What the SDL backend takes from the desktop besides its windows.

#include "platform/ui/Backend.h"

namespace platform::sdl {

struct DesktopSettings {
  int scale = 1;  // window-system pixels per game pixel
  DoubleClickSettings doubleClick;
};

}  // namespace platform::sdl
