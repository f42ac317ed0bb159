#pragma once
// The PNG images an .ico file holds for its large sizes (since Windows Vista): 8 bits per
// channel, RGBA or RGB, not interlaced, at most 256 pixels a side as icons are.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // straight 0xAARRGGBB, row after row
};

// Whether the bytes start as a PNG file does.
bool IsPng(const unsigned char* data, std::size_t size);
// False for a damaged file and for the kinds of PNG above that it is not.
bool ReadPng(const unsigned char* data, std::size_t size, PngPixels& out);

}  // namespace platform
