#include "platform/ui/IconBridge.h"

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

}  // namespace platform
