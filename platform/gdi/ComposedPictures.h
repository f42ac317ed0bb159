#pragma once
// Inside the drawing layer: what a known look gives when a cached stretch is combined with
// it, worked out once and kept. The game draws every cell the same way each paint (a black
// inside in a grey frame, OR with the coin's mask, AND with the coin), so the few results
// there are can be kept like the stretches themselves, and a cell becomes one copy of a
// kept picture instead of a fill and two combinations over the board. Any thread may ask.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Types.h"
#include "platform/gdi/StretchCache.h"

namespace platform {

struct ComposedPicture {
  std::uint64_t id = 0;  // names this picture in the key of a further combination
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width x height, row after row, colour bits only
};

// One rectangle of what the destination held before the combination, as far as it decides
// the result; positions are relative to the destination.
struct ComposePart {
  int kind = 0;  // the look (PendingFills.h)
  std::uint32_t colour = 0;
  std::uint32_t frame = 0;
  int frameWidth = 0;
  RECT rect{};
  RECT figure{};                // a framed look's figure
  std::uint64_t pictureId = 0;  // a picture look's picture
};

struct ComposeKey {
  static constexpr int kMaxParts = 4;
  std::array<ComposePart, kMaxParts> parts{};  // in the order the destination's areas were found
  int count = 0;
  StretchRequest source;  // names the stretched pixels; its width and height are the destination's
  DWORD rop = 0;
};

// The picture for `key`, made by `make` (which fills `pixels`, width x height of the
// destination) when it is not kept yet. Null when the destination is too large to keep, or
// when `make` cannot make it (and says false).
std::shared_ptr<const ComposedPicture> ComposedPictureFor(const ComposeKey& key,
                                                          const std::function<bool(std::uint32_t* pixels)>& make);

}  // namespace platform
