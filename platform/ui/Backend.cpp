/*
 * Picks one icon image by width and hands it to SetIcon.
 */
#include "platform/ui/Backend.h"

#include <cstdlib>

namespace platform {

void IBackendWindow::SetIcons(const std::vector<IconPixels>& images) {
  const IconPixels* best = nullptr;
  for (const IconPixels& image : images) {
    if (image.argb == nullptr || image.width <= 0 || image.height <= 0) continue;
    // The strict comparison keeps the earlier of two equally near widths: 24 and 40 are both 8
    // away.
    if (best == nullptr || std::abs(image.width - 32) < std::abs(best->width - 32)) best = &image;
  }
  if (best != nullptr) SetIcon(*best);
}

}  // namespace platform
