#pragma once
// The classic image files the build embeds: an 8-bit grey .bmp and a 16-colour .ico.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/CoinArt.h"

namespace art {

// Palette entry i is grey (i, i, i); rows bottom-up as the format wants.
bool WriteGreyBmp(const std::string& path, int width, int height, const std::vector<std::uint8_t>& greys);
// One image per picture, 4 bits per pixel with its AND mask.
bool WriteIco(const std::string& path, const std::vector<IconPicture>& pictures);

}  // namespace art
