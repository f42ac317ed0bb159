#pragma once
// Whole-factor scaling of a window, the arithmetic every backend shares. Plain C++ only, so
// that a backend file which includes a system's own headers can use it as well.

namespace platform {

constexpr int kMaxWindowScale = 8;

// Window-system pixels to surface pixels (rounding towards minus infinity, so a pixel left
// of or above the window never lands on column or row 0).
int ToSurfacePixels(int screen, int scale);

// The screen pixels one pixel of the game's 96-dpi world takes at a screen resolution, in
// whole steps: 144 dpi stays 1 x, as a blurred 1.5 x would be worse than small. 1 to
// kMaxWindowScale; a resolution that makes no sense counts as 96.
int WindowScaleForDpi(double dpi);

}  // namespace platform
