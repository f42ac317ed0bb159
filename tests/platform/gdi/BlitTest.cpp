/*
 * Checks the drawing layer's block copies and stretches by drawing from one in-memory canvas to
 * another and reading pixels back. Most tests fill a source with coordinates or a flat colour,
 * draw once, then compare against values worked out by hand. The longest test builds its expected
 * image with a plain per-pixel model instead and compares whole canvases. The last test turns to
 * the memory context itself and which bitmap it holds.
 */
#include <gtest/gtest.h>

#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

// The blue byte here is 0x10 while Pattern writes blue 7, so no pattern pixel can be mistaken for
// untouched background.
constexpr COLORREF kBg = 0x102030;

// A source whose every pixel tells where it came from.
void Pattern(Canvas& c) {
  // Red holds the column and green the row, so each pixel is unique as long as neither side
  // exceeds 256, where the byte casts would wrap.
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) c.DC()->SetPixel(x, y, RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), 7));
  }
}

TEST(BitBlt, CopiesPixelsUnchangedAndClipsAtTheDestinationEdges) {
  Canvas src(8, 8);
  Pattern(src);
  Canvas dst(10, 10, kBg);
  // The block covers x 6..13 and y -2..5, of which the canvas keeps x 6..9 and y 0..5. Clipping
  // the top must also advance the source: destination (6, 0) takes source (0, 2).
  EXPECT_TRUE(dst.DC()->BitBlt(6, -2, 8, 8, src.DC(), 0, 0, SRCCOPY));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool hit = x >= 6 && y < 6;
      EXPECT_EQ(dst.At(x, y), hit ? RGB(static_cast<BYTE>(x - 6), static_cast<BYTE>(y + 2), 7) : kBg) << x << "," << y;
    }
  }
}

TEST(BitBlt, SourceOutsideItsBitmapLeavesTheDestinationAlone) {
  Canvas src(4, 4, 0xFFFFFF);
  Canvas dst(10, 10, kBg);
  // Destination (x, y) reads source (x - 2, y - 3), which exists only for x 2..5 and y 3..6. That
  // gives 16 white pixels, and a box whose right and bottom edges are exclusive.
  dst.DC()->BitBlt(0, 0, 10, 10, src.DC(), -2, -3, SRCCOPY);
  RECT box;
  EXPECT_EQ(dst.CountNot(kBg, &box), 16);
  EXPECT_EQ(box, (RECT{2, 3, 6, 7}));
}

TEST(BitBlt, WithinOneSurfaceReadsThePixelsFromBeforeTheCopy) {
  Canvas c(8, 1);
  Pattern(c);
  // Source and destination overlap by six pixels. A naive left-to-right copy would read what it
  // had just written and smear pixel 0 along the row, giving 0 everywhere instead of x - 1.
  c.DC()->BitBlt(1, 0, 7, 1, c.DC(), 0, 0, SRCCOPY);
  for (int x = 1; x < 8; ++x) EXPECT_EQ(GetRValue(c.At(x, 0)), x - 1);
}

TEST(StretchBlt, NearestNeighbourScalesUpAndDown) {
  Canvas src(4, 4);
  Pattern(src);
  Canvas up(8, 8, kBg);
  up.DC()->StretchBlt(0, 0, 8, 8, src.DC(), 0, 0, 4, 4, SRCCOPY);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(up.At(x, y), RGB(static_cast<BYTE>(x / 2), static_cast<BYTE>(y / 2), 7));
  }
  Canvas down(2, 2, kBg);
  down.DC()->StretchBlt(0, 0, 2, 2, src.DC(), 0, 0, 4, 4, SRCCOPY);
  // Destination 1 maps to source 1 * 4 / 2 = 2. Averaging neighbours would give another colour, so
  // this also pins down nearest-neighbour sampling.
  EXPECT_EQ(down.At(1, 1), RGB(2, 2, 7));
}

TEST(StretchBlt, CombinesByOrAndByAnd) {
  struct Case {
    DWORD rop;
    COLORREF src, dst, want;
  } cases[] = {
      {SRCPAINT, 0xFFFFFF, 0x000000, 0xFFFFFF},  // the mask whitens the disc
      {SRCPAINT, 0x000000, 0x262626, 0x262626},  // and leaves the rest
      {SRCAND, 0x808080, 0xFFFFFF, 0x808080},    // the coin's greys land on white
      {SRCAND, 0xFCFCFC, 0x000000, 0x000000},    // black stays black under the background
      {SRCAND, 0xFCFCFC, 0x262626, 0x242424},   {SRCINVERT, 0x0F0F0F, 0xFF00FF, 0xF00FF0},
      {SRCCOPY, 0x123456, 0xFFFFFF, 0x123456},
  };
  // Both canvases are flat, so scaling cannot affect the result and two samples are enough: the
  // middle and the last corner. In the fifth case each byte is 0xFC & 0x26 = 0x24.
  for (const Case& k : cases) {
    Canvas src(3, 3, k.src);
    Canvas dst(9, 9, k.dst);
    dst.DC()->StretchBlt(0, 0, 9, 9, src.DC(), 0, 0, 3, 3, k.rop);
    EXPECT_EQ(dst.At(4, 4), k.want) << std::hex << k.rop;
    EXPECT_EQ(dst.At(8, 8), k.want) << std::hex << k.rop;
  }
}

// Every pixel against the definition: destination (x, y) takes source
// (xSrc + i * srcWidth / width, ySrc + j * srcHeight / height) through the operation, and a
// pixel whose source lies outside the source bitmap stays. Plain copies, cached stretches
// and stretches too large for the cache, each with the source hanging over every edge.
TEST(StretchBlt, EveryOperationMatchesTheDefinitionWithTheSourceHangingOver) {
  constexpr int kSrc = 12;
  Canvas src(kSrc, kSrc);
  Pattern(src);
  // Pattern's bytes stay below 12 here, so this pixel alone brings high bits into the operations.
  src.DC()->SetPixel(5, 5, RGB(0xF0, 0x0F, 0xAA));
  struct Geometry {
    int x, y, width, height, xSrc, ySrc, srcWidth, srcHeight;
  } geometries[] = {
      {1, 2, 8, 7, -3, -2, 8, 7},      {3, 0, 9, 10, 6, 7, 9, 10}, {-2, -1, 10, 9, 0, 0, 10, 9},
      {0, 0, 15, 13, -2, -3, 12, 12},  {2, 1, 7, 9, 4, 5, 12, 12}, {0, 0, 16, 16, 0, 0, 13, 12},
      {-4, 3, 300, 300, -1, -1, 5, 5},
  };
  for (DWORD rop : {SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY}) {
    for (const Geometry& g : geometries) {
      constexpr int kDst = 16;
      Canvas dst(kDst, kDst);
      for (int y = 0; y < kDst; ++y) {
        // The background varies by column and row, so a pixel combined with the wrong destination
        // shows up. The largest blue is 15 * 9 = 135, which fits a byte.
        for (int x = 0; x < kDst; ++x) dst.DC()->SetPixel(x, y, RGB(0x11 * (x % 3), 0x30, static_cast<BYTE>(y * 9)));
      }
      Canvas want(kDst, kDst);
      for (int y = 0; y < kDst; ++y) {
        for (int x = 0; x < kDst; ++x) {
          // The expected image starts from the destination as it is before the stretch, so it has
          // to be finished before StretchBlt overwrites dst.
          COLORREF p = dst.At(x, y);
          const int i = x - g.x, j = y - g.y;
          if (i >= 0 && i < g.width && j >= 0 && j < g.height) {
            // The offset is scaled first and the origin added afterwards, so the division only
            // sees non-negative values and rounds down. For {0, 0, 15, 13, -2, -3, 12, 12}, x = 3
            // gives -2 + 36 / 15 = 0, the first column inside the source.
            const int sx = g.xSrc + i * g.srcWidth / g.width, sy = g.ySrc + j * g.srcHeight / g.height;
            if (sx >= 0 && sx < kSrc && sy >= 0 && sy < kSrc) {
              const COLORREF s = src.At(sx, sy);
              // The inverted copy ignores the destination, and its mask clears the top byte that ~
              // would set in a COLORREF.
              p = rop == SRCCOPY     ? s
                  : rop == SRCPAINT  ? (s | p)
                  : rop == SRCAND    ? (s & p)
                  : rop == SRCINVERT ? (s ^ p)
                                     : (~s & 0xFFFFFF);
            }
          }
          want.DC()->SetPixel(x, y, p);
        }
      }
      dst.DC()->StretchBlt(g.x, g.y, g.width, g.height, src.DC(), g.xSrc, g.ySrc, g.srcWidth, g.srcHeight, rop);
      // Counting mismatches reports one failure per geometry and operation rather than up to 256.
      int wrong = 0;
      for (int y = 0; y < kDst; ++y) {
        for (int x = 0; x < kDst; ++x) wrong += dst.At(x, y) != want.At(x, y);
      }
      EXPECT_EQ(wrong, 0) << std::hex << rop << std::dec << " at " << g.x << "," << g.y << " " << g.width << "x"
                          << g.height << " from " << g.xSrc << "," << g.ySrc;
    }
  }
}

TEST(StretchBlt, ZeroSizesEmptySourcesAndUnknownOperationsDrawNothing) {
  Canvas dst(6, 6, kBg);
  Canvas src(3, 3, 0xFFFFFF);
  CDC noBitmap;
  noBitmap.CreateCompatibleDC(nullptr);
  EXPECT_FALSE(dst.DC()->StretchBlt(0, 0, 0, 6, src.DC(), 0, 0, 3, 3, SRCCOPY));
  EXPECT_FALSE(dst.DC()->StretchBlt(0, 0, 6, 6, src.DC(), 0, 0, 0, 3, SRCCOPY));
  EXPECT_FALSE(dst.DC()->StretchBlt(0, 0, 6, 6, nullptr, 0, 0, 3, 3, SRCCOPY));
  EXPECT_FALSE(dst.DC()->StretchBlt(0, 0, 6, 6, src.DC(), 0, 0, 3, 3, 0x00123456));
  // The results of these two calls are not checked, only that they draw nothing. The count below
  // covers the refused calls above as well.
  dst.DC()->StretchBlt(0, 0, 6, 6, &noBitmap, 0, 0, 3, 3, SRCCOPY);
  dst.DC()->BitBlt(0, 0, 6, 6, &noBitmap, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.CountNot(kBg), 0);

  CBitmap zero;
  EXPECT_FALSE(zero.CreateCompatibleBitmap(dst.DC(), 0, 5));
  EXPECT_EQ(zero.GetSafeHandle(), nullptr);
  EXPECT_EQ(noBitmap.SelectObject(&zero), nullptr);  // an empty bitmap is not selected
}

TEST(MemoryDC, BufferCoordinatesMatchTheWindowAndSelectionsAreKeptAlive) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  auto* bitmap = new CBitmap();
  bitmap->CreateCompatibleBitmap(&dc, 5, 5);
  CBitmap* old = dc.SelectObject(bitmap);
  ASSERT_NE(old, nullptr);
  dc.SetPixel(4, 4, 0xABCDEF);
  // Deleting the bitmap object while selected must not leave the surface dangling.
  delete bitmap;
  EXPECT_EQ(dc.GetPixel(4, 4), 0xABCDEFu);
  // With the original bitmap back, even (0, 0) is unreadable: the context's initial bitmap offers
  // no pixels.
  dc.SelectObject(old);
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
  BITMAP info{};
  CBitmap b;
  b.CreateCompatibleBitmap(&dc, 7, 3);
  EXPECT_EQ(b.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
  EXPECT_EQ(info.bmWidth, 7);
  EXPECT_EQ(info.bmHeight, 3);
}

}  // namespace
