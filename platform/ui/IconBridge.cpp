/*
 * Passes icon images to the window system as IconPixels, which hold a pointer into an IconImage's
 * data. Each image therefore has to stay alive and unchanged until the backend call that receives
 * its pixels.
 */
#include "platform/ui/IconBridge.h"

#include <algorithm>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/gdi/Icon.h"

namespace platform {

HICON LoadIconResource(UINT id) {
  return LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(id), ResourceType::GroupIcon), MAKEINTRESOURCE(id));
}

void ApplyWindowIcon(IBackendWindow& window, HICON icon, int size) {
  const IconImage image = GetIconImage(icon, size);
  if (image.IsEmpty()) return;
  window.SetIcon(IconPixels{image.argb.data(), image.width, image.height});
}

void ApplyWindowIcons(IBackendWindow& window, HICON big, HICON small) {
  if (big == nullptr && small == nullptr) return;
  const IconImage bigImage = GetIconImage(big != nullptr ? big : small, 32);
  const IconImage smallImage = GetIconImage(small != nullptr ? small : big, 16);
  const auto pixels = [](const IconImage& image) {
    // An empty image becomes empty pixels, so a missing size of one icon doesn't hold back the
    // other.
    return image.IsEmpty() ? IconPixels{} : IconPixels{image.argb.data(), image.width, image.height};
  };
  window.SetIcons(pixels(bigImage), pixels(smallImage));

  // All sizes: the big icon's, then the small icon's sizes the big one lacks.
  std::vector<IconImage> images = GetIconImages(big);
  for (IconImage& image : GetIconImages(small)) {
    // Width alone decides what counts as the same size: if both icons have a 16-pixel image, the
    // big icon's is kept.
    const bool known =
        std::any_of(images.begin(), images.end(), [&](const IconImage& i) { return i.width == image.width; });
    if (!known) images.push_back(std::move(image));
  }
  std::vector<IconPixels> all;
  for (const IconImage& image : images) {
    if (!image.IsEmpty()) all.push_back(pixels(image));
  }
  if (!all.empty()) window.SetIconImages(all);
}

}  // namespace platform
