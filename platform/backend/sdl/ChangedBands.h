#pragma once
// Bringing the window system's copy of a window up to date after a repaint, for a backend
// whose copy keeps what was last sent: a jump that changes three cells sends those three
// cells, not the whole window, and a hover that changes one button sends that button. On a
// local server either is quick; to a desktop across a network (no shared memory, every
// pixel on the wire) it is a fifteenth of the bytes. This runs between the paint and the
// screen on every frame, so every row is looked at once, and only its changed part copied.

#include <cstdint>
#include <vector>

#include "platform/core/Types.h"

namespace platform::sdl {

// Copies the pixels of `area` that differ from `from` into `to` (both 32-bit, strides in
// pixels) and returns rectangles that together cover every changed pixel: one per run of
// changed rows, as wide as the changes in those rows.
std::vector<RECT> CopyChangedBands(const std::uint32_t* from, int fromStride, std::uint32_t* to, int toStride,
                                   const RECT& area);

}  // namespace platform::sdl
