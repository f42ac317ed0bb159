#pragma once
// The present of a window shown at a whole multiple of its size: each surface pixel an
// n x n block of the window system's surface, whatever that surface's pixel format.

#include <SDL.h>

#include "platform/core/Types.h"
#include "platform/gdi/Surface.h"

namespace platform::sdl {

void PresentScaledToWindow(SDL_Window* window, SDL_Surface* target, const Surface& source, const RECT& rect, int scale);

}  // namespace platform::sdl
