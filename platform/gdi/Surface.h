#pragma once
// Pixels the drawing layer draws on: 32-bit XRGB (0x00RRGGBB, bytes B, G, R, X in memory),
// rows `stride` pixels apart. A surface never owns its pixels; a memory bitmap or the
// window's back buffer does.

#include <cstddef>
#include <cstdint>

#include "platform/core/Types.h"

namespace platform {

struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // in pixels

  bool IsEmpty() const { return pixels == nullptr || width <= 0 || height <= 0; }
  std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * stride; }
};

// COLORREF (0x00BBGGRR) and surface pixels (0x00RRGGBB) meet only through these two.
constexpr std::uint32_t ToPixel(COLORREF c) { return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu); }
constexpr COLORREF FromPixel(std::uint32_t p) { return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu); }

}  // namespace platform
