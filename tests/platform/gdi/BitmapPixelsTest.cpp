#include "platform/gdi/BitmapPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "tests/support/Canvas.h"

namespace {

using platform::CBitmapPixels;

constexpr std::size_t kPagedCount = CBitmapPixels::kPagedFrom / sizeof(std::uint32_t);

// On both sides of the heap/pages divide, and the game's two buffers.
TEST(BitmapPixels, EveryPixelStartsBlackAndKeepsWhatIsWritten) {
  for (std::size_t count : {std::size_t{1}, kPagedCount - 1, kPagedCount, std::size_t{437 * 398}}) {
    CBitmapPixels pixels(count);
    ASSERT_EQ(pixels.size(), count);
    ASSERT_NE(pixels.data(), nullptr);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p == 0; })) << count;
    pixels.data()[count - 1] = 0x123456;
    pixels.data()[0] = 0x654321;
    EXPECT_EQ(pixels.data()[count - 1], count == 1 ? 0x654321u : 0x123456u) << count;
  }
}

TEST(BitmapPixels, ACopyHoldsEveryPixelOfItsSource) {
  for (std::size_t count : {std::size_t{0}, std::size_t{3600}, kPagedCount + 5}) {
    std::vector<std::uint32_t> from(count);
    for (std::size_t i = 0; i < count; ++i) from[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    const CBitmapPixels copy = CBitmapPixels::CopyOf(from.data(), count);
    ASSERT_EQ(copy.size(), count);
    EXPECT_TRUE(std::equal(copy.begin(), copy.end(), from.begin())) << count;
  }
}

TEST(BitmapPixels, MovingLeavesTheSourceEmptyWhereverThePixelsLive) {
  for (std::size_t count : {std::size_t{16}, kPagedCount * 2}) {
    CBitmapPixels a(count);
    a.data()[3] = 0xABCDEF;
    std::uint32_t* const data = a.data();
    CBitmapPixels b(std::move(a));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.data(), nullptr);
    EXPECT_EQ(b.data(), data);
    CBitmapPixels c(5);
    c = std::move(b);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.begin(), b.end());
    ASSERT_EQ(c.size(), count);
    EXPECT_EQ(c.data()[3], 0xABCDEFu);
  }
}

// A buffer as large as the Stop button's reads black everywhere nothing was drawn, and holds
// what was drawn at its far end.
TEST(BitmapPixels, ALargeBitmapReadsBlackOutsideWhatWasDrawn) {
  constexpr int kWidth = 437, kHeight = 398;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight));
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(300, 360, 100, 36, RGB(1, 2, 3));
  const platform::Surface s = platform::GetBitmapSurface(bitmap);
  int drawn = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t p = s.Row(y)[x];
      const bool inside = x >= 300 && x < 400 && y >= 360 && y < 396;
      if (inside) ++drawn;
      if (p != (inside ? platform::ToPixel(RGB(1, 2, 3)) : 0u)) ADD_FAILURE() << x << "," << y;
    }
  }
  EXPECT_EQ(drawn, 3600);
  dc.SelectObject(old);
}

TEST(BitmapPixels, PixelsHandedOutShowEveryDrawingBeforeAndAfter) {
  gditest::Canvas canvas(40, 30);
  canvas.DC()->FillSolidRect(0, 0, 40, 30, RGB(1, 2, 3));
  const platform::Surface s =
      platform::GetBitmapSurface(static_cast<HBITMAP>(canvas.DC()->GetCurrentBitmap()->GetSafeHandle()));
  ASSERT_FALSE(s.IsEmpty());
  EXPECT_EQ(s.Row(29)[39], platform::ToPixel(RGB(1, 2, 3)));
  canvas.DC()->FillSolidRect(10, 10, 20, 20, RGB(7, 8, 9));
  EXPECT_EQ(s.Row(15)[15], platform::ToPixel(RGB(7, 8, 9)));
}

}  // namespace
