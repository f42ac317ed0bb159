#pragma once
// Where one window paints during a paint cycle: the top-level window's surface, the part of
// it that may change (the window's rectangle within the dirty area), and the window's client
// origin on that surface.

#include "platform/core/Types.h"
#include "platform/ui/Backend.h"

namespace platform {

struct PaintTarget {
  SurfaceView surface;
  RECT clip{};     // surface pixels
  POINT origin{};  // the window's client (0, 0) on the surface

  // A client rectangle of the window in surface pixels.
  RECT ToSurface(const RECT& client) const {
    return RECT{client.left + origin.x, client.top + origin.y, client.right + origin.x, client.bottom + origin.y};
  }
};

}  // namespace platform
