/*
 * Enlarges part of a surface into a bigger pixel buffer by repeating each source pixel across and
 * down, one source row at a time.
 */
#include "platform/ui/PixelScale.h"

#include <algorithm>
#include <cstring>

namespace platform {

RECT PresentScaled(const Surface& source, const RECT& rect, int scale, std::uint32_t* target,
                   std::ptrdiff_t targetStride) {
  const int left = std::max<int>(rect.left, 0);
  const int top = std::max<int>(rect.top, 0);
  const int right = std::min<int>(rect.right, source.width);
  const int bottom = std::min<int>(rect.bottom, source.height);
  // An empty overlap has to leave here: right - left would be zero or negative, and a negative
  // width turns huge when cast to size_t for rowBytes.
  if (source.IsEmpty() || target == nullptr || scale < 1 || right <= left || bottom <= top) return RECT{};
  const auto n = static_cast<std::size_t>(scale);
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * n * sizeof(std::uint32_t);
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* from = source.Row(y) + left;
    // At scale 3 with a stride of 300, source pixel (10, 5) starts at index 5 * 3 * 300 + 10 * 3 =
    // 4530.
    std::uint32_t* first =
        target + static_cast<std::ptrdiff_t>(y) * scale * targetStride + static_cast<std::ptrdiff_t>(left) * scale;
    // One widened row, then copies of it: the copies are plain memory moves.
    if (scale == 1) {
      std::memcpy(first, from, rowBytes);
    } else if (scale == 2) {
      for (int x = 0; x < right - left; ++x) first[2 * x] = first[2 * x + 1] = from[x];
    } else {
      for (int x = 0; x < right - left; ++x) std::fill_n(first + static_cast<std::size_t>(x) * n, n, from[x]);
    }
    for (int copy = 1; copy < scale; ++copy) std::memcpy(first + copy * targetStride, first, rowBytes);
  }
  return RECT{left * scale, top * scale, right * scale, bottom * scale};
}

}  // namespace platform
