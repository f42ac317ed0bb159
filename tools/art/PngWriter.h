#pragma once
// Minimal PNG output (8-bit RGB or RGBA, zlib-compressed) for the tools.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// argb: width * height pixels, 0xAARRGGBB. With alpha false the alpha byte is dropped.
// Empty when the pixels do not fit the size.
std::vector<unsigned char> EncodePng(int width, int height, const std::vector<std::uint32_t>& argb, bool alpha);
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& argb, bool alpha);

}  // namespace tools
