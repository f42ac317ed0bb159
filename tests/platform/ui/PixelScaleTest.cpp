// The pixel mapping the backends share: a whole scale from a resolution, screen pixels back
// to the game's, and the present of n x n blocks.

#include "platform/ui/PixelScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/WholeScale.h"

namespace {

// A system that states its resolution in dots per inch (Windows per window, X in Xft.dpi)
// gets whole steps of 96 only.
TEST(PixelScale, ResolutionGivesWholeStepsOf96) {
  struct Case {
    double dpi;
    int scale;
  };
  for (const Case c : {Case{96, 1}, Case{120, 1}, Case{144, 1}, Case{191, 1}, Case{192, 2}, Case{240, 2}, Case{287, 2},
                       Case{288, 3}, Case{384, 4}, Case{768, 8}, Case{9600, platform::kMaxWindowScale}, Case{0, 1},
                       Case{-192, 1}, Case{std::nan(""), 1}, Case{HUGE_VAL, 1}}) {
    EXPECT_EQ(platform::WindowScaleForDpi(c.dpi), c.scale) << c.dpi << " dpi";
  }
}

TEST(PixelScale, ScreenPixelsMapToTheGamePixelTheyCover) {
  struct Case {
    int screen, scale, game;
  };
  for (const Case c : {Case{0, 2, 0}, Case{1, 2, 0}, Case{2, 2, 1}, Case{5, 3, 1}, Case{-1, 2, -1}, Case{-2, 2, -1},
                       Case{-3, 2, -2}, Case{7, 1, 7}, Case{-7, 1, -7}}) {
    EXPECT_EQ(platform::ToSurfacePixels(c.screen, c.scale), c.game) << c.screen << " at " << c.scale << " x";
  }
}

TEST(PixelScale, PresentWritesExactlyTheBlocksOfTheClippedRectangle) {
  // A 4 x 3 surface of distinct pixels, a part of it (reaching past its edge) presented at 3 x.
  std::vector<std::uint32_t> pixels(12);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x010101u * static_cast<std::uint32_t>(i + 1);
  const platform::Surface source{pixels.data(), 4, 3, 4};
  constexpr int kScale = 3;
  constexpr std::uint32_t kUntouched = 0xDEADBEEF;
  std::vector<std::uint32_t> target(12 * 9, kUntouched);
  const RECT written = platform::PresentScaled(source, RECT{1, 1, 9, 9}, kScale, target.data(), 12);
  EXPECT_EQ(written, (RECT{3, 3, 12, 9}));
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 3 && y >= 3;
      const std::uint32_t expected =
          inside ? pixels[static_cast<std::size_t>(y / kScale * 4 + x / kScale)] : kUntouched;
      ASSERT_EQ(target[static_cast<std::size_t>(y * 12 + x)], expected) << x << ", " << y;
    }
  }
  const RECT outside = platform::PresentScaled(source, RECT{5, 0, 9, 3}, kScale, target.data(), 12);
  EXPECT_TRUE(IsRectEmpty(&outside));
}

}  // namespace
