#pragma once
// The items a dialog added to its system menu, for a window system that draws the window
// menu itself: the system has its own Move and Close, so only the rest is handed over.

#include "platform/ui/Backend.h"

class CMenu;

namespace platform {

void HandWindowMenu(IBackendWindow& window, const CMenu* menu);

}  // namespace platform
