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

// width x height pixels, row after row: destination pixel (i, j) is source pixel
// (srcX + i * srcWidth / width, srcY + j * srcHeight / height). Null when the request cannot
// be cached (no content id, a source rectangle not wholly inside the source, or a size too
// large to be worth keeping); the caller then samples the source itself.
std::shared_ptr<const std::vector<std::uint32_t>> StretchedPixels(const Surface& source, const StretchRequest& request);

}  // namespace platform
