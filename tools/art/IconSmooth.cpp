/*
 * Draws the large icon sizes in full colour with smooth edges. IconSmoothArgb asks ColourAt for 16
 * points in each pixel, averages the colours of those that hit a disc and turns their share into
 * alpha. The disc positions and the coin's shading come from CoinArt, so the picture matches the
 * 16-colour icon.
 */
#include "tools/art/IconSmooth.h"

#include <algorithm>
#include <cmath>

#include "tools/art/CoinArt.h"

namespace art {
namespace {

// Channels run from 0 to 1 until Channel converts them to bytes.
struct Rgb {
  double r, g, b;
};

constexpr int kSamples = 4;

// Colour of the icon at (x, y) in pixels, and whether anything is there.
bool ColourAt(double x, double y, int size, Rgb& out) {
  // One pixel at size 64, 2 at 128 and 4 at 256.
  const double edge = std::max(1.0, size * kIconSmoothEdge);
  // The red piece lies over the coin, so it is looked at first.
  const double rx = x - size * kIconDot.x, ry = y - size * kIconDot.y, rr = size * kIconDot.r;
  const double rd = std::sqrt(rx * rx + ry * ry);
  if (rd <= rr) {
    if (rd > rr - edge) {
      out = Rgb{0.50, 0.0, 0.0};
      return true;
    }
    // A glossy bead: a sphere lit from the upper left, as the coin is.
    const double inner = rr - edge;
    const double nx = rx / inner, ny = ry / inner;
    // Rounding at the bead's edge could make this slightly negative, so it is held at 0 before the
    // root.
    const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
    // The same light direction as in CoinShade; the two have to change together.
    const double lx = -1.0, ly = -1.2, lz = 1.6, ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double diffuse = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ln);
    const double hx = lx / ln, hy = ly / ln, hz = lz / ln + 1.0, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hn), 30.0);
    const double red = std::min(1.0, 0.35 + 0.75 * diffuse);
    // The highlight is added to all three channels, so it shifts towards white. A point facing the
    // viewer gets about (0.99, 0.16, 0.16).
    out = Rgb{std::min(1.0, red + specular), std::min(1.0, 0.08 * diffuse + specular),
              std::min(1.0, 0.08 * diffuse + specular)};
    return true;
  }
  const double cx = x - size * kIconCoin.x, cy = y - size * kIconCoin.y, r = size * kIconCoin.r;
  const double d = std::sqrt(cx * cx + cy * cy);
  // out is left unset here, so callers may read it only after true.
  if (d > r) return false;
  if (d > r - edge) {
    out = Rgb{0.10, 0.10, 0.10};
    return true;
  }
  // The darkest grey is 40 / 255, about 0.16, so the 0.10 outline stays darker than the face.
  const double grey = (40 + 215 * CoinShade(cx, cy, r)) / 255.0;
  out = Rgb{grey, grey, grey};
  return true;
}

std::uint32_t Channel(double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

}  // namespace

std::vector<std::uint32_t> IconSmoothArgb(int size) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(size) * size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb sum{0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          Rgb c;
          if (ColourAt(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples, size, c)) {
            sum = Rgb{sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++covered;
          }
        }
      }
      // Leaves the pixel fully transparent and avoids dividing by zero below.
      if (covered == 0) continue;
      const double alpha = static_cast<double>(covered) / (kSamples * kSamples);
      // Dividing by covered, not by 16, gives straight alpha, so edge colours do not darken. Four
      // samples of the red outline give 0x40800000.
      out[static_cast<std::size_t>(y) * size + x] = (Channel(alpha) << 24) | (Channel(sum.r / covered) << 16) |
                                                    (Channel(sum.g / covered) << 8) | Channel(sum.b / covered);
    }
  }
  return out;
}

}  // namespace art
