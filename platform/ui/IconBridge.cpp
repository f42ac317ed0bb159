#include "platform/ui/IconBridge.h"

#include "platform/core/Resources.h"
#include "platform/gdi/Icon.h"

namespace platform {

HICON LoadIconResource(UINT id) {
  return LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCE(id), ResourceType::GroupIcon), MAKEINTRESOURCE(id));
}

void ApplyWindowIcon(IBackendWindow& window, HICON icon) {
  const std::vector<IconImage> images = GetIconImages(icon);
  std::vector<IconPixels> pixels;
  for (const IconImage& image : images) {
    if (!image.IsEmpty()) pixels.push_back(IconPixels{image.argb.data(), image.width, image.height});
  }
  if (!pixels.empty()) window.SetIcons(pixels);
}

}  // namespace platform
