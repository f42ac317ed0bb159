// The drawing layer keeps stretched copies of bitmaps. Whatever it keeps, a stretch must
// give exactly the pixels of a stretch that samples the source afresh: the same source drawn
// on an external surface, which is never cached, is the reference.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

COLORREF Source(int x, int y) {
  return RGB(static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 5), static_cast<BYTE>(x ^ y));
}

void Paint(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.DC()->SetPixel(x, y, Source(x, y));
}

// The same pixels in memory of the test's own, drawn through an external surface.
struct ExternalSource {
  ExternalSource(int w, int h) : pixels(static_cast<std::size_t>(w) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = platform::ToPixel(Source(x, y));
    dc.AttachSurface(platform::Surface{pixels.data(), w, h, w}, RECT{0, 0, w, h}, POINT{0, 0});
  }
  std::vector<std::uint32_t> pixels;
  CDC dc;
};

void ExpectSame(const Canvas& a, const Canvas& b, const char* what) {
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differ += a.At(x, y) != b.At(x, y) ? 1 : 0;
  EXPECT_EQ(differ, 0) << what;
}

TEST(StretchCache, StretchesGiveThePixelsOfAFreshSamplingAtEverySizeClipAndMix) {
  const struct {
    const char* what;
    int x, y, w, h;      // destination
    int sx, sy, sw, sh;  // source
    DWORD rop;
  } cases[] = {
      {"the game's coin, OR", 3, 4, 73, 65, 0, 0, 60, 60, SRCPAINT},
      {"the game's coin, AND", 3, 4, 73, 65, 0, 0, 60, 60, SRCAND},
      {"a copy, scaled down", 0, 0, 17, 23, 0, 0, 60, 60, SRCCOPY},
      {"part of the source, xor", 10, 10, 50, 41, 5, 7, 30, 20, SRCINVERT},
      {"clipped at every edge", -20, -15, 120, 110, 0, 0, 60, 60, SRCPAINT},
      {"source not wholly inside", 0, 0, 70, 70, -5, 10, 60, 60, SRCAND},
      {"same size, OR", 5, 5, 60, 60, 0, 0, 60, 60, SRCPAINT},
      {"inverted copy", 2, 2, 61, 59, 0, 0, 60, 60, NOTSRCCOPY},
  };
  Canvas cached(60, 60);
  Paint(cached);
  ExternalSource fresh(60, 60);
  for (const auto& k : cases) {
    for (int round = 0; round < 2; ++round) {  // the second round finds what the first kept
      Canvas a(90, 80, RGB(0x30, 0x60, 0x90)), b(90, 80, RGB(0x30, 0x60, 0x90));
      a.DC()->StretchBlt(k.x, k.y, k.w, k.h, cached.DC(), k.sx, k.sy, k.sw, k.sh, k.rop);
      b.DC()->StretchBlt(k.x, k.y, k.w, k.h, &fresh.dc, k.sx, k.sy, k.sw, k.sh, k.rop);
      ExpectSame(a, b, k.what);
    }
  }
}

TEST(StretchCache, ASourceChangedAfterAStretchIsSampledAgain) {
  Canvas src(60, 60);
  Paint(src);
  Canvas dst(73, 65);
  dst.DC()->StretchBlt(0, 0, 73, 65, src.DC(), 0, 0, 60, 60, SRCCOPY);
  // Drawn through a context...
  src.DC()->FillSolidRect(0, 0, 60, 60, RGB(1, 2, 3));
  dst.DC()->StretchBlt(0, 0, 73, 65, src.DC(), 0, 0, 60, 60, SRCCOPY);
  EXPECT_EQ(dst.CountNot(RGB(1, 2, 3)), 0);
  // ...or written directly through the bitmap's pixels.
  CBitmap* bitmap = src.DC()->GetCurrentBitmap();
  const platform::Surface pixels = platform::GetBitmapSurface(static_cast<HBITMAP>(bitmap->GetSafeHandle()));
  dst.DC()->StretchBlt(0, 0, 73, 65, src.DC(), 0, 0, 60, 60, SRCCOPY);
  std::fill(pixels.pixels, pixels.pixels + 60 * 60, platform::ToPixel(RGB(4, 5, 6)));
  dst.DC()->StretchBlt(0, 0, 73, 65, src.DC(), 0, 0, 60, 60, SRCCOPY);
  EXPECT_EQ(dst.CountNot(RGB(4, 5, 6)), 0);
}

// Painting runs on more than one thread in the tests and may in the game; the kept copies
// are shared between them (ThreadSanitizer watches this one).
TEST(StretchCache, ThreadsStretchingAtOnceEachGetTheirOwnPixels) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(6, 0);
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([t, &wrong] {
      Canvas src(20 + t, 20);
      src.DC()->FillSolidRect(0, 0, 20 + t, 20, RGB(static_cast<BYTE>(t * 40), 9, 9));
      for (int i = 0; i < 200; ++i) {
        Canvas dst(33, 31);
        dst.DC()->StretchBlt(0, 0, 30 + i % 3, 31, src.DC(), 0, 0, 20 + t, 20, SRCCOPY);
        wrong[static_cast<std::size_t>(t)] +=
            dst.Count([t](COLORREF c) { return c == RGB(static_cast<BYTE>(t * 40), 9, 9); }) != (30 + i % 3) * 31;
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 6; ++t) EXPECT_EQ(wrong[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

}  // namespace
