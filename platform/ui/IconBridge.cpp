#include "platform/ui/IconBridge.h"

#include <algorithm>
#include <memory>
#include <type_traits>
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

namespace {

// Loaded for the moment only, not shared: its largest image alone is a quarter of a
// megabyte, and the window system keeps its own copy.
void AppendLargerProgramImages(std::vector<IconImage>& images) {
  const auto bytes = FindResource(ResourceType::GroupIcon, kProgramIconId);
  if (bytes.empty()) return;
  const std::unique_ptr<std::remove_pointer_t<HICON>, void (*)(HICON)> program(
      CreateIconFromIco(bytes.data(), bytes.size()), &DestroyOwnedIcon);
  int largest = 0;
  for (const IconImage& image : images) largest = std::max(largest, image.width);
  for (IconImage& image : GetIconImages(program.get())) {
    if (image.width > largest) images.push_back(std::move(image));
  }
}

}  // namespace

void ApplyWindowIcons(IBackendWindow& window, HICON big, HICON small) {
  if (big == nullptr && small == nullptr) return;
  const IconImage bigImage = GetIconImage(big != nullptr ? big : small, 32);
  const IconImage smallImage = GetIconImage(small != nullptr ? small : big, 16);
  const auto pixels = [](const IconImage& image) {
    return image.IsEmpty() ? IconPixels{} : IconPixels{image.argb.data(), image.width, image.height};
  };
  window.SetIcons(pixels(bigImage), pixels(smallImage));
  if (!window.TakesIconImages()) return;

  // All sizes: the big icon's, then the small icon's sizes the big one lacks, then the
  // program icon's above the largest of them.
  std::vector<IconImage> images = GetIconImages(big);
  for (IconImage& image : GetIconImages(small)) {
    const bool known =
        std::any_of(images.begin(), images.end(), [&](const IconImage& i) { return i.width == image.width; });
    if (!known) images.push_back(std::move(image));
  }
  AppendLargerProgramImages(images);
  std::vector<IconPixels> all;
  for (const IconImage& image : images) {
    if (!image.IsEmpty()) all.push_back(pixels(image));
  }
  if (!all.empty()) window.SetIconImages(all);
}

}  // namespace platform
