#pragma once
// The classic image files the build embeds: an 8-bit grey .bmp, a 16-colour .ico and a
// full-colour .ico.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/CoinArt.h"

namespace art {

// Palette entry i is grey (i, i, i); rows bottom-up as the format wants.
bool WriteGreyBmp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& greys);
// One image per picture, 4 bits per pixel with its AND mask.
bool WriteIco(const std::string& path, const std::vector<IconPicture>& pictures);

// One image of a full-colour icon: size x size straight 0xAARRGGBB pixels, top row first.
struct ArgbIcon {
  int size = 0;
  std::vector<std::uint32_t> argb;
};
// One image per icon, 32 bits per pixel with alpha and an AND mask of the clear pixels;
// from 256 pixels on, a PNG file instead, as the format has it since Windows Vista (a
// bitmap of that size would be a quarter of a megabyte).
bool WriteArgbIco(const std::string& path, const std::vector<ArgbIcon>& icons);

}  // namespace art
