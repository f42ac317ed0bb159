#pragma once
// Bringing a copy of a surface up to date, touching only what changed: the screen's copy of
// a window, where a jump that moves three cells should not send the whole window again.

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace platform {

// Copies the pixels of `area` that differ from `from` into `to` (both 32-bit, strides in
// pixels) and returns rectangles that together cover every changed pixel: one per run of
// changed rows, as wide as the changes in those rows. Unchanged rows are compared only.
std::vector<RECT> CopyChangedPixels(const std::uint32_t* from, int fromStride, std::uint32_t* to, int toStride,
                                    const RECT& area);

}  // namespace platform
