#pragma once
// Inside the drawing layer: stretched copies of bitmaps, the way a real GDI keeps what it
// has already scaled. The game stretches the same two coin pictures to the same cell size
// fifty times a paint; the nearest-neighbour sampling of one such stretch is done once and
// kept, keyed by the source bitmap's content id (GdiObjectImpl.h), the source rectangle and
// the destination size. A changed source has a new id, so an entry is never stale; the
// least recently used entries go once the cache holds more than a few. Any thread may ask.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/Surface.h"

namespace platform {

struct StretchRequest {
  std::uint64_t contentId = 0;  // of the source bitmap; 0: never cached
  int srcX = 0, srcY = 0, srcWidth = 0, srcHeight = 0;
  int width = 0, height = 0;  // of the destination
};

// Where in one row of a stretch a combination can change the destination at all: OR (and
// XOR) with black leaves a pixel as it is, AND with white too. The columns [first, last)
// hold every pixel that is not such a no-op; first == last when the row has none.
struct LiveColumns {
  int first = 0;
  int last = 0;
};

struct StretchedImage {
  std::vector<std::uint32_t> pixels;  // width x height, row after row, colour bits only
  std::vector<LiveColumns> notBlack;  // per row: what OR and XOR must look at
  std::vector<LiveColumns> notWhite;  // per row: what AND must look at
};

// Destination pixel (i, j) of the image is source pixel
// (srcX + i * srcWidth / width, srcY + j * srcHeight / height). Null when the request cannot
// be cached (no content id, a source rectangle not wholly inside the source, or a size too
// large to be worth keeping); the caller then samples the source itself.
std::shared_ptr<const StretchedImage> StretchedPixels(const Surface& source, const StretchRequest& request);

}  // namespace platform
