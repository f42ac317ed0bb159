#pragma once
// Tells the drawing layer where a CPaintDC of a window draws: the top-level window's
// surface, clipped to the window and to the area being painted.

namespace platform {

void InstallPaintProvider();

}  // namespace platform
