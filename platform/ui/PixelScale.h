#pragma once
// A window shown at a whole multiple of its size: every surface pixel becomes an n x n block
// on the screen, and window-system coordinates are divided back into surface pixels. Shared
// by the backends, so the one mapping is the one the tests check.

#include <cstddef>
#include <cstdint>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"
#include "platform/ui/WholeScale.h"

namespace platform {

// Copies `rect` of `source` (clipped to it) into `target`, a buffer `scale` times as wide
// and high whose rows are `targetStride` pixels apart, each pixel an n x n block. Returns
// the part of `target` written, in target pixels (empty when nothing was).
RECT PresentScaled(const Surface& source, const RECT& rect, int scale, std::uint32_t* target,
                   std::ptrdiff_t targetStride);

}  // namespace platform
