/*
 * Walks the area row by row, using the destination both as the record of the previous pixels and
 * as the target of the copy, and grows one open rectangle until an equal row closes it.
 */
#include "platform/backend/sdl/ChangedBands.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace platform::sdl {

std::vector<RECT> CopyChangedBands(const std::uint32_t* from, int fromStride, std::uint32_t* to, int toStride,
                                   const RECT& area) {
  std::vector<RECT> changed;
  const int width = area.right - area.left;
  if (width <= 0 || area.bottom <= area.top) return changed;
  bool open = false;
  RECT band{};
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* in = from + static_cast<std::ptrdiff_t>(y) * fromStride + area.left;
    std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride + area.left;
    // Most rows of a frame did not change, and the library's compare tells those at once.
    if (std::memcmp(in, out, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) == 0) {
      if (open) changed.push_back(band);
      open = false;
      continue;
    }
    const int first = static_cast<int>(std::mismatch(in, in + width, out).first - in);
    // The backward search stops at `first` at the latest, since that pixel differs, so base() is
    // one past the last change: with changes at 2 and 5, first is 2 and end is 6.
    const auto last = std::mismatch(std::reverse_iterator(in + width), std::reverse_iterator(in + first),
                                    std::reverse_iterator(out + width));
    const int end = static_cast<int>(last.first.base() - in);
    std::copy(in + first, in + end, out + first);
    const RECT row{area.left + first, y, area.left + end, y + 1};
    if (!open) {
      band = row;
      open = true;
    } else {
      band.left = std::min(band.left, row.left);
      band.right = std::max(band.right, row.right);
      band.bottom = y + 1;
    }
  }
  // A run that reaches the last row has no equal row after it to close it.
  if (open) changed.push_back(band);
  return changed;
}

}  // namespace platform::sdl
