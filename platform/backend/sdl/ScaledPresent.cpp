/*
 * Clips the changed rectangle to what both surfaces hold, enlarges it into the window's surface
 * and has SDL show only what was written. Where the pixel layouts match it writes directly;
 * otherwise it enlarges into a temporary buffer, which SDL converts into place.
 */
#include "platform/backend/sdl/ScaledPresent.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ui/PixelScale.h"

namespace platform::sdl {

void PresentScaledToWindow(SDL_Window* window, SDL_Surface* target, const Surface& source, const RECT& rect,
                           int scale) {
  // Only the part of the surface that the window system's surface can hold.
  const RECT fits{0, 0, std::min(source.width, target->w / scale), std::min(source.height, target->h / scale)};
  // The divisions round down, so a block that would not fit whole is dropped: a target 101 wide at
  // scale 2 takes at most 50 surface pixels.
  RECT part{};
  if (!IntersectRect(&part, &rect, &fits)) return;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const Uint32 format = target->format->format;
  RECT written{};
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    // The same memory layout as ours: straight into the window's pixels.
    written = PresentScaled(source, part, scale, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
  } else {
    // Sizes in window pixels: a part from (3,2) to (5,6) at scale 2 needs a 4 x 8 buffer, and its
    // pixels land from column 6, row 4 of the target.
    const int width = (part.right - part.left) * scale;
    const int height = (part.bottom - part.top) * scale;
    std::vector<std::uint32_t> staging(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // The staging buffer stands for the window from the part's corner on.
    const Surface shifted{source.pixels + static_cast<std::ptrdiff_t>(part.top) * source.stride + part.left,
                          part.right - part.left, part.bottom - part.top, source.stride};
    const RECT whole{0, 0, shifted.width, shifted.height};
    PresentScaled(shifted, whole, scale, staging.data(), width);
    auto* dst = static_cast<std::uint8_t*>(target->pixels) +
                static_cast<std::ptrdiff_t>(part.top) * scale * target->pitch +
                static_cast<std::ptrdiff_t>(part.left) * scale * target->format->BytesPerPixel;
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, staging.data(), width * 4, format, dst, target->pitch);
    // Worked out here because the enlarging above counted from the staging buffer's corner, not
    // the window's.
    written = RECT{part.left * scale, part.top * scale, part.right * scale, part.bottom * scale};
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (IsRectEmpty(&written)) return;
  const SDL_Rect changed{written.left, written.top, written.right - written.left, written.bottom - written.top};
  SDL_UpdateWindowSurfaceRects(window, &changed, 1);
}

}  // namespace platform::sdl
