#pragma once
// The game's artwork, drawn by arithmetic: the coin picture and its mask (256 greys), and
// the application icon (16 colours with a transparency mask).

#include <cstdint>
#include <vector>

namespace art {

// Grey level of the coin's background; near white, so the AND with the coin keeps a black
// cell black and the coin's greys only land where the mask made the cell white.
constexpr std::uint8_t kCoinBackground = 252;

// size x size grey levels, top row first.
std::vector<std::uint8_t> CoinPicture(int size);
// 255 under the coin, 0 around it, and a one-pixel rim of greys in between.
std::vector<std::uint8_t> CoinMask(int size);

// The 16 colours of the icon (the classic VGA palette), 0x00RRGGBB.
extern const std::uint32_t kIconPalette[16];

struct IconPicture {
  int size = 0;
  std::vector<std::uint8_t> index;  // palette index per pixel, top row first
  std::vector<std::uint8_t> clear;  // 1 where the icon is transparent (the AND mask)
};

IconPicture IconArt(int size);

// The icon as straight ARGB (alpha 0 where clear), for PNG copies.
std::vector<std::uint32_t> IconArgb(const IconPicture& icon);

}  // namespace art
