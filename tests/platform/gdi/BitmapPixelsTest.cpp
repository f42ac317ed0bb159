/*
 * Compares the raw pixels that GetBitmapSurface exposes with what was drawn through a device
 * context. One test scans a whole bitmap for stray or missing pixels; the other keeps a single
 * surface across two fills, so it must stay a live view.
 */
#include <gtest/gtest.h>

#include "platform/gdi/Bitmap.h"
#include "tests/support/Canvas.h"

namespace {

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
      // Untouched pixels must be exactly 0 in the raw value.
      if (p != (inside ? platform::ToPixel(RGB(1, 2, 3)) : 0u)) ADD_FAILURE() << x << "," << y;
    }
  }
  // 100 x 36 pixels; guards the scan itself against missing the rectangle.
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
  // The surface is not fetched again, so the next read shows whether the earlier pointer sees this
  // fill.
  canvas.DC()->FillSolidRect(10, 10, 20, 20, RGB(7, 8, 9));
  EXPECT_EQ(s.Row(15)[15], platform::ToPixel(RGB(7, 8, 9)));
}

}  // namespace
