/*
 * Converts pixels and screen resolutions using whole factors.
 */
#include "platform/ui/WholeScale.h"

#include <cmath>

namespace platform {

int ToSurfacePixels(int screen, int scale) {
  if (scale <= 1) return screen;
  // At scale 2, -3 gives -((3 + 1) / 2) = -2, where plain division would give -1.
  return screen >= 0 ? screen / scale : -((-screen + scale - 1) / scale);
}

int WindowScaleForDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi < 96.0) return 1;
  // The tiny addend keeps a quotient a hair under 2 from dropping to 1.
  const double steps = std::floor(dpi / 96.0 + 1e-9);
  return steps >= kMaxWindowScale ? kMaxWindowScale : static_cast<int>(steps);
}

}  // namespace platform
