#include "platform/ui/ChangedBands.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// Sixteen pixels, one cache line: compared as eight 64-bit words, so a row that did not
// change costs about what a memcmp of it would, and a changed one is found to the block.
constexpr int kBlock = 16;

bool BlockDiffers(const std::uint32_t* a, const std::uint32_t* b) {
  std::uint64_t diff = 0;
  for (int i = 0; i < kBlock; i += 2) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    diff |= x ^ y;
  }
  return diff != 0;
}

// The first pixel in [0, width) that differs, or width.
int FirstDifference(const std::uint32_t* a, const std::uint32_t* b, int width) {
  int x = 0;
  while (x + kBlock <= width && !BlockDiffers(a + x, b + x)) x += kBlock;
  while (x < width && a[x] == b[x]) ++x;
  return x;
}

// One past the last pixel that differs, where pixel `first` is known to differ.
int EndOfDifferences(const std::uint32_t* a, const std::uint32_t* b, int first, int width) {
  int end = width;
  while (end - kBlock > first && !BlockDiffers(a + end - kBlock, b + end - kBlock)) end -= kBlock;
  while (a[end - 1] == b[end - 1]) --end;
  return end;
}

}  // namespace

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
    // Most rows of a frame did not change: the library's compare, the fastest there is,
    // tells those at once; only a changed row is searched for where its changes lie.
    const bool same = std::memcmp(in, out, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) == 0;
    const int first = same ? width : FirstDifference(in, out, width);
    if (first == width) {
      if (open) changed.push_back(band);
      open = false;
      continue;
    }
    const int end = EndOfDifferences(in, out, first, width);
    std::memcpy(out + first, in + first, static_cast<std::size_t>(end - first) * sizeof(std::uint32_t));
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
  if (open) changed.push_back(band);
  return changed;
}

}  // namespace platform
