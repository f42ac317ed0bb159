#pragma once
// A window shown at a whole multiple of its size: every surface pixel becomes an n x n block
// on the screen, and window-system coordinates are divided back into surface pixels. Shared
// by the backends, so the one mapping is the one the tests check.

#include <cstddef>
#include <cstdint>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform {

constexpr int kMaxWindowScale = 8;

// Window-system pixels to surface pixels (rounding towards minus infinity, so a pixel left
// of or above the window never lands on column or row 0).
int ToSurfacePixels(int screen, int scale);

// Copies `rect` of `source` (clipped to it) into `target`, a buffer `scale` times as wide
// and high whose rows are `targetStride` pixels apart, each pixel an n x n block. Returns
// the part of `target` written, in target pixels (empty when nothing was).
RECT PresentScaled(const Surface& source, const RECT& rect, int scale, std::uint32_t* target,
                   std::ptrdiff_t targetStride);

}  // namespace platform
