#pragma once
// The game's artwork, drawn by arithmetic: the coin picture and its mask (256 greys), and
// the application icon (16 colours with a transparency mask).

#include <cstdint>
#include <vector>

namespace art {

// Grey level of the coin's background; near white, so the AND with the coin keeps a black
// cell black and the coin's greys only land where the mask made the cell white.
constexpr std::uint8_t kCoinBackground = 252;

// Brightness (0..1) of the coin's surface at (dx, dy) from its centre, r the coin's radius:
// a rounded outer rim, a groove inside it, a gently domed face with a raised inner ring,
// lit from the upper left with a specular highlight.
double CoinShade(double dx, double dy, double r);

// size x size grey levels, top row first.
std::vector<std::uint8_t> CoinPicture(int size);
// 255 under the coin, 0 around it, and a one-pixel rim of greys in between.
std::vector<std::uint8_t> CoinMask(int size);

// The 16 colours of the icon (the classic VGA palette), 0x00RRGGBB.
extern const std::uint32_t kIconPalette[16];

// Where the icon's two discs sit, as fractions of the icon's side: a silver coin lower left
// and a red piece upper right, a jump about to happen. Every size and the scalable icon use
// these, so they all show the same picture.
struct IconDisc {
  double x, y, r;
};
constexpr IconDisc kIconCoin{0.44, 0.56, 0.40};
constexpr IconDisc kIconDot{0.82, 0.18, 0.14};
// The dark outline of both discs, as a fraction of the side (at least one pixel when drawn).
constexpr double kIconEdge = 1.0 / 24.0;
// The outline of the large, anti-aliased sizes and of the scalable icon: thinner, since it
// needs no whole pixel to show.
constexpr double kIconSmoothEdge = 1.0 / 64.0;

struct IconPicture {
  int size = 0;
  std::vector<std::uint8_t> index;  // palette index per pixel, top row first
  std::vector<std::uint8_t> clear;  // 1 where the icon is transparent (the AND mask)
};

IconPicture IconArt(int size);

// The icon as straight ARGB (alpha 0 where clear), for PNG copies.
std::vector<std::uint32_t> IconArgb(const IconPicture& icon);

}  // namespace art
