/*
 * Draws the coin, its mask and the pixel icon by computing each pixel from its distance to a
 * disc's centre. CoinShade turns that distance into a surface tilt and lights it. CoinPicture and
 * CoinMask work from 16 samples per pixel where they need them, while IconArt takes one and
 * reduces the brightness to a palette index, which IconArgb later expands to 32-bit colour. The
 * picture and the mask repeat the same centre, radius and zones; change them together, or their
 * outlines stop matching.
 */
#include "tools/art/CoinArt.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

struct Vec {
  double x, y, z;
};

Vec Normalised(Vec v) {
  const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return Vec{v.x / n, v.y / n, v.z / n};
}

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// Every length is a fraction of r, so the shading is the same at any size. At the centre the
// result is about 0.645: 0.18 ambient, 0.44 diffuse, 0.02 specular and almost no gloss.
double CoinShade(double dx, double dy, double r) {
  const double d = std::sqrt(dx * dx + dy * dy);
  const double rim = r * 0.14;
  const double groove = r * 0.07;
  double tilt;  // radians away from facing the viewer, positive leaning outwards
  if (d > r - rim) {
    // Grows from 0 at the rim's inner edge to 1.1 radians at the coin's edge. For r = 28.5 the rim
    // is 3.99 wide, the groove 1.995, and the face reaches out to about 22.5.
    tilt = ((d - (r - rim)) / rim) * 1.1;
  } else if (d > r - rim - groove) {
    tilt = -0.55;
  } else {
    const double face = r - rim - groove;
    const double ring = face * 0.62;
    tilt = (d / face) * 0.18;
    // The two halves of this narrow band lean opposite ways, so they catch the light differently
    // and the ring shows as a line.
    if (std::fabs(d - ring) < face * 0.06) tilt += (d < ring ? 0.5 : -0.5);
  }
  Vec normal{0, 0, 1};
  // At the very centre dx / d would divide by zero, so the normal keeps facing the viewer.
  if (d > 1e-9) {
    normal = Vec{dx / d * std::sin(tilt), dy / d * std::sin(tilt), std::cos(tilt)};
  }
  // y grows downwards and z points at the viewer, so negative x and y put the light at the upper
  // left.
  const Vec light = Normalised(Vec{-1.0, -1.2, 1.6});
  // Halfway between the light and the viewer at (0, 0, 1); a highlight appears where the normal
  // comes close to it.
  const Vec half = Normalised(Vec{light.x, light.y, light.z + 1.0});
  const double diffuse = std::max(0.0, Dot(normal, light));
  const double specular = std::pow(std::max(0.0, Dot(normal, half)), 40.0);
  // The gloss: a soft bright spot on the upper left of the face.
  const double gx = dx + r * 0.38, gy = dy + r * 0.42, spread = r * 0.22;
  const double gloss = d < r * 0.8 ? 0.35 * std::exp(-(gx * gx + gy * gy) / (spread * spread)) : 0.0;
  // The terms can add up to 1.6, hence the clamp.
  return std::clamp(0.18 + 0.62 * diffuse + 0.45 * specular + gloss, 0.0, 1.0);
}

namespace {

constexpr int kSamples = 4;

// Coverage of pixel (x, y) by the disc, and the mean brightness of the covered part.
void Sample(int x, int y, double centre, double r, double& coverage, double& brightness) {
  int inside = 0;
  double sum = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // Samples sit at the middle of each sub-cell, 0.125, 0.375, 0.625 and 0.875 into the pixel,
      // measured from the coin's centre.
      const double px = x + (sx + 0.5) / kSamples - centre;
      const double py = y + (sy + 0.5) / kSamples - centre;
      if (px * px + py * py <= r * r) {
        ++inside;
        sum += CoinShade(px, py, r);
      }
    }
  }
  coverage = static_cast<double>(inside) / (kSamples * kSamples);
  // The mean leaves the uncovered samples out; the caller blends in the background by coverage.
  brightness = inside > 0 ? sum / inside : 0.0;
}

// The three kinds of pixel of the mask, by the distance of the pixel's centre.
enum class Zone { Inside, Rim, Outside };

// For size 60 the centre is 30 and r is 28.5. In row 29, column 1 lies 28.504 away and is Outside,
// column 2 at 27.505 is Rim, and column 3 is Inside.
Zone ZoneOf(int x, int y, double centre, double r) {
  const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d <= r - 1.0) return Zone::Inside;
  if (d <= r) return Zone::Rim;
  return Zone::Outside;
}

}  // namespace

std::vector<std::uint8_t> CoinPicture(int size) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size, kCoinBackground);
  const double centre = size / 2.0, r = size / 2.0 - 1.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Skipped even if a corner of the pixel touches the disc, because the mask is 0 there.
      if (ZoneOf(x, y, centre, r) == Zone::Outside) continue;
      double coverage, brightness;
      Sample(x, y, centre, r, coverage, brightness);
      // Greys stay below the background, so the coin never vanishes into it.
      const double grey = 30 + brightness * 205;
      const double mixed = grey * coverage + kCoinBackground * (1 - coverage);
      // A half-covered pixel of the brightest grey, 235, mixes to 243.5 and is cut to 240, below
      // the background's 252.
      out[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(std::lround(std::min(mixed, 240.0)));
    }
  }
  return out;
}

std::vector<std::uint8_t> CoinMask(int size) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size, 0);
  const double centre = size / 2.0, r = size / 2.0 - 1.5;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Zone zone = ZoneOf(x, y, centre, r);
      std::uint8_t v = 0;
      if (zone == Zone::Inside) {
        v = 255;
      } else if (zone == Zone::Rim) {
        double coverage, brightness;
        Sample(x, y, centre, r, coverage, brightness);
        // The clamp keeps rim pixels distinct from the plain 0 and 255. Column 2 of row 29 at size
        // 60 is fully covered, yet gets 231.
        v = static_cast<std::uint8_t>(std::clamp<long>(std::lround(coverage * 255), 24, 231));
      }
      out[static_cast<std::size_t>(y) * size + x] = v;
    }
  }
  return out;
}

const std::uint32_t kIconPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

namespace {
// Positions in kIconPalette; reordering the palette means changing these too.
constexpr std::uint8_t kBlack = 0, kDarkRed = 1, kGrey = 8, kSilver = 7, kWhite = 15, kRed = 9;
}

IconPicture IconArt(int size) {
  IconPicture icon;
  icon.size = size;
  icon.index.assign(static_cast<std::size_t>(size) * size, kBlack);
  icon.clear.assign(static_cast<std::size_t>(size) * size, 1);
  // A silver coin with a black edge, lower left, and a red dot of a second piece at the
  // upper right: a jump about to happen.
  const double r = size * kIconCoin.r;
  const double cx = size * kIconCoin.x, cy = size * kIconCoin.y;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * size + x;
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d <= r) {
        icon.clear[at] = 0;
        // The outline is at least one pixel wide: 1 at size 16, 2 at size 48.
        if (d > r - std::max(1.0, size * kIconEdge)) {
          icon.index[at] = kBlack;
          // Skips the dot test, so the coin's outline wins where the two discs just touch.
          continue;
        }
        const double b = CoinShade(dx, dy, r);
        // The flat centre, at 0.645, comes out silver.
        icon.index[at] = b < 0.32 ? kBlack : b < 0.55 ? kGrey : b < 0.85 ? kSilver : kWhite;
      }
      const double rx = x + 0.5 - size * kIconDot.x, ry = y + 0.5 - size * kIconDot.y;
      const double rd = std::sqrt(rx * rx + ry * ry);
      if (rd <= size * kIconDot.r) {
        icon.clear[at] = 0;
        icon.index[at] = rd > size * kIconDot.r - std::max(1.0, size * kIconEdge) ? kDarkRed : kRed;
      }
    }
  }
  return icon;
}

std::vector<std::uint32_t> IconArgb(const IconPicture& icon) {
  std::vector<std::uint32_t> out(icon.index.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Transparency is decided by clear alone: an unpainted pixel also has index kBlack, but
    // becomes 0, while the black outline becomes 0xFF000000.
    out[i] = icon.clear[i] ? 0u : (0xFF000000u | kIconPalette[icon.index[i]]);
  }
  return out;
}

}  // namespace art
