#include "platform/gdi/SurfaceChanges.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::vector<RECT> CopyChangedPixels(const std::uint32_t* from, int fromStride, std::uint32_t* to, int toStride,
                                    const RECT& area) {
  std::vector<RECT> changed;
  const int width = area.right - area.left;
  if (width <= 0 || area.bottom <= area.top) return changed;
  bool open = false;
  RECT band{};
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint32_t* in = from + static_cast<std::ptrdiff_t>(y) * fromStride + area.left;
    std::uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride + area.left;
    if (std::memcmp(in, out, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) == 0) {
      if (open) changed.push_back(band);
      open = false;
      continue;
    }
    int first = 0;
    while (in[first] == out[first]) ++first;
    int last = width;
    while (in[last - 1] == out[last - 1]) --last;
    std::memcpy(out + first, in + first, static_cast<std::size_t>(last - first) * sizeof(std::uint32_t));
    const RECT row{area.left + first, y, area.left + last, y + 1};
    if (!open) {
      band = row;
      open = true;
    } else {
      band.left = std::min(band.left, row.left);
      band.right = std::max(band.right, row.right);
      band.bottom = y + 1;
    }
  }
  if (open) changed.push_back(band);
  return changed;
}

}  // namespace platform
