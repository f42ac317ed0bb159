/*
 * Keeps finished combinations of a stretched source with a known background, so that asking again
 * with an equal key returns the stored pixels. A request is checked for size, looked up, and only
 * on a miss made by the caller's function and added to the one process-wide cache.
 */
#include "platform/gdi/ComposedPictures.h"

#include <atomic>
#include <tuple>

#include "platform/gdi/KeptResults.h"

namespace platform {
namespace {

constexpr std::size_t kMaxEntries = 24;      // two steps for each of a few cell sizes and looks
constexpr long long kMaxPixels = 256 * 256;  // per entry: cell-sized pictures, not screens

auto Tied(const ComposePart& p) {
  return std::tie(p.kind, p.colour, p.frame, p.frameWidth, p.rect.left, p.rect.top, p.rect.right, p.rect.bottom,
                  p.figure.left, p.figure.top, p.figure.right, p.figure.bottom, p.pictureId);
}

auto Tied(const StretchRequest& s) {
  return std::tie(s.contentId, s.srcX, s.srcY, s.srcWidth, s.srcHeight, s.width, s.height);
}

// Only the first count parts are compared, so leftovers in unused slots do not matter. Part order
// does: the same areas in another order make a different key.
bool SameKey(const ComposeKey& a, const ComposeKey& b) {
  if (a.count != b.count || a.rop != b.rop || Tied(a.source) != Tied(b.source)) return false;
  for (int i = 0; i < a.count; ++i) {
    if (Tied(a.parts[static_cast<std::size_t>(i)]) != Tied(b.parts[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

using CComposedPictures = CKeptResults<ComposeKey, ComposedPicture, kMaxEntries, SameKey>;

CComposedPictures& Cache() {
  static CComposedPictures* cache = new CComposedPictures();  // drawing may go on during exit
  return *cache;
}

// Ids start at 1, leaving the default 0 unused. Relaxed order is enough because only uniqueness
// matters.
std::uint64_t NewPictureId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::shared_ptr<const ComposedPicture> ComposedPictureFor(const ComposeKey& key,
                                                          const std::function<bool(std::uint32_t* pixels)>& make) {
  const int width = key.source.width, height = key.source.height;
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels) return nullptr;
  if (auto found = Cache().Find(key)) return found;
  auto picture = std::make_shared<ComposedPicture>();
  picture->id = NewPictureId();
  picture->width = width;
  picture->height = height;
  picture->pixels.resize(static_cast<std::size_t>(width) * height);
  // A failed make adds nothing, so the next request tries again.
  if (!make(picture->pixels.data())) return nullptr;
  return Cache().Add(key, std::move(picture));
}

}  // namespace platform
