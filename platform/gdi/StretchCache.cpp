#include "platform/gdi/StretchCache.h"

#include <tuple>

#include "platform/gdi/KeptResults.h"

namespace platform {
namespace {

constexpr std::size_t kMaxEntries = 16;
constexpr long long kMaxPixels = 256 * 256;  // per entry: cell-sized pictures, not screens

using Key = std::tuple<std::uint64_t, int, int, int, int, int, int>;

bool SameKey(const Key& a, const Key& b) { return a == b; }

using CStretchCache = CKeptResults<Key, StretchedImage, kMaxEntries, SameKey>;

CStretchCache& Cache() {
  static CStretchCache* cache = new CStretchCache();  // drawing may go on during exit
  return *cache;
}

}  // namespace

std::shared_ptr<const StretchedImage> StretchedPixels(const Surface& source, const StretchRequest& r) {
  if (r.contentId == 0 || source.IsEmpty() || r.srcWidth <= 0 || r.srcHeight <= 0 || r.width <= 0 || r.height <= 0) {
    return nullptr;
  }
  if (r.srcX < 0 || r.srcY < 0 || r.srcWidth > source.width - r.srcX || r.srcHeight > source.height - r.srcY) {
    return nullptr;
  }
  if (static_cast<long long>(r.width) * r.height > kMaxPixels) return nullptr;
  const Key key{r.contentId, r.srcX, r.srcY, r.srcWidth, r.srcHeight, r.width, r.height};
  if (auto found = Cache().Find(key)) return found;
  auto image = std::make_shared<StretchedImage>();
  image->pixels.resize(static_cast<std::size_t>(r.width) * r.height);
  image->notBlack.resize(static_cast<std::size_t>(r.height));
  image->notWhite.resize(static_cast<std::size_t>(r.height));
  std::vector<int> columns(static_cast<std::size_t>(r.width));
  for (int i = 0; i < r.width; ++i) {
    columns[static_cast<std::size_t>(i)] = r.srcX + static_cast<int>(static_cast<long long>(i) * r.srcWidth / r.width);
  }
  // The columns [first, last) of a row whose pixels are not all `skip`.
  auto live = [&](const std::uint32_t* row, std::uint32_t skip) {
    int first = 0, last = r.width;
    while (first < last && row[first] == skip) ++first;
    while (last > first && row[last - 1] == skip) --last;
    return LiveColumns{first, last};
  };
  for (int j = 0; j < r.height; ++j) {
    const std::uint32_t* in = source.Row(r.srcY + static_cast<int>(static_cast<long long>(j) * r.srcHeight / r.height));
    std::uint32_t* out = image->pixels.data() + static_cast<std::size_t>(j) * r.width;
    // Colour bits only: every combination keeps no others, so the pixels can be kept as
    // they come out.
    for (int i = 0; i < r.width; ++i) out[i] = in[columns[static_cast<std::size_t>(i)]] & 0xFFFFFFu;
    image->notBlack[static_cast<std::size_t>(j)] = live(out, 0u);
    image->notWhite[static_cast<std::size_t>(j)] = live(out, 0xFFFFFFu);
  }
  return Cache().Add(key, std::move(image));
}

}  // namespace platform
