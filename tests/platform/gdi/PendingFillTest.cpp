// A fill on a bitmap may stay pending until its pixels are looked at, and loads of one bitmap
// resource share their pixels until one is drawn on. Neither may ever show: every drawing
// call on a bitmap must leave exactly the pixels the same calls leave on the window's kind
// of surface, where every fill is written at once.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Resources.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

constexpr int kW = 97;
constexpr int kH = 83;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(64, 64, 64);

// A source with a picture of its own, itself filled in parts (fills pending in it too).
struct Source {
  Source() : canvas(60, 60, RGB(10, 20, 30)) {
    canvas.DC()->FillSolidRect(5, 5, 50, 50, RGB(200, 0, 100));
    for (int i = 0; i < 60; ++i) canvas.DC()->SetPixel(i, i, RGB(255, 255, 255));
  }
  Canvas canvas;
};

// A coin's two pictures: a white disc on black to OR with, and the coin's greys on white to
// AND with, so that the cell shows around the disc.
struct CoinPictures {
  CoinPictures() : mask(60, 60, RGB(0, 0, 0)), coin(60, 60, RGB(255, 255, 255)) {
    mask.DC()->FillSolidRect(10, 8, 40, 44, RGB(255, 255, 255));
    coin.DC()->FillSolidRect(10, 8, 40, 44, RGB(120, 130, 140));
    for (int i = 10; i < 50; ++i) coin.DC()->SetPixel(i, i, RGB(30, 40, 50));
  }
  Canvas mask;
  Canvas coin;
};

// The same calls on a bitmap and on pixels of the test's own.
struct Pair {
  Pair() : pixels(static_cast<std::size_t>(kW) * kH, 0x00123456) {
    external.AttachSurface(platform::Surface{pixels.data(), kW, kH, kW}, RECT{0, 0, kW, kH}, POINT{0, 0});
    bitmap.DC()->BitBlt(0, 0, kW, kH, &external, 0, 0, SRCCOPY);
  }
  void Both(const std::function<void(CDC&)>& draw) {
    draw(*bitmap.DC());
    draw(external);
  }
  // The bitmap copied out to a window-style surface first, while what is pending in it
  // stays pending, then the bitmap's own pixels.
  int Differences() {
    std::vector<std::uint32_t> window(pixels.size(), 0x00ABCDEF);
    CDC copy;
    copy.AttachSurface(platform::Surface{window.data(), kW, kH, kW}, RECT{0, 0, kW, kH}, POINT{0, 0});
    copy.BitBlt(0, 0, kW, kH, bitmap.DC(), 0, 0, SRCCOPY);
    int differ = 0;
    for (std::size_t i = 0; i < window.size(); ++i) differ += window[i] != pixels[i] ? 1 : 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) differ += bitmap.At(x, y) != external.GetPixel(x, y) ? 1 : 0;
    return differ;
  }
  std::vector<std::uint32_t> pixels;
  CDC external;
  Canvas bitmap{kW, kH};
};

void Framed(CDC& dc, int l, int t, int r, int b, COLORREF pen, COLORREF brush) {
  CPen p;
  p.CreatePen(PS_SOLID, 1, pen);
  CBrush br;
  br.CreateSolidBrush(brush);
  CPen* oldPen = dc.SelectObject(&p);
  CBrush* oldBrush = dc.SelectObject(&br);
  dc.Rectangle(l, t, r, b);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}

// The game's board: a black fill, then black cells in grey frames; and more small cells than
// a bitmap keeps fills pending.
void Board(CDC& dc) {
  Framed(dc, 2, 3, 95, 80, kBlack, kBlack);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) Framed(dc, 2 + c * 18, 3 + r * 15, 2 + (c + 1) * 18, 3 + (r + 1) * 15, kGrey, kBlack);
  for (int i = 0; i < 40; ++i) dc.FillSolidRect(i * 2, 70 + i % 5, 17 + i % 3, 12, RGB(i * 6, 90, 255 - i * 6));
}

// A coin as the game draws one: OR with the mask, then AND with the picture.
void Coin(CDC& dc, CoinPictures* coin, int l, int t, int w, int h) {
  dc.StretchBlt(l, t, w, h, coin->mask.DC(), 0, 0, 60, 60, SRCPAINT);
  dc.StretchBlt(l, t, w, h, coin->coin.DC(), 0, 0, 60, 60, SRCAND);
}

// A label as the game draws one: centred, without a background.
void Label(CDC& dc) {
  CFont font;
  font.CreatePointFont(200, gditest::kGothic, nullptr);
  CFont* old = dc.SelectObject(&font);
  dc.SetTextColor(RGB(255, 255, 0));
  dc.SetBkMode(TRANSPARENT);
  RECT rc{0, 0, kW, kH};
  dc.DrawText("Stop", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(old);
}

TEST(PendingFills, EveryWayOfDrawingAfterFillsGivesThePixelsOfFillsWrittenAtOnce) {
  Source source;
  CDC* src = source.canvas.DC();
  CoinPictures coinPictures;
  CoinPictures* coin = &coinPictures;
  const struct {
    const char* what;
    std::function<void(CDC&)> draw;
  } cases[] = {
      {"a pixel", [](CDC& dc) { dc.SetPixel(20, 10, RGB(1, 2, 3)); }},
      {"a line",
       [](CDC& dc) {
         dc.MoveTo(0, 0);
         dc.LineTo(96, 70);
       }},
      {"an xor rectangle",
       [](CDC& dc) {
         dc.SetROP2(R2_XORPEN);
         Framed(dc, 10, 10, 60, 50, RGB(255, 0, 0), RGB(0, 255, 0));
         dc.SetROP2(R2_COPYPEN);
       }},
      {"a hollow frame",
       [](CDC& dc) {
         dc.SelectStockObject(NULL_BRUSH);
         dc.Rectangle(4, 4, 50, 40);
         dc.SelectStockObject(WHITE_BRUSH);
       }},
      {"a coin, OR then AND", [coin](CDC& dc) { Coin(dc, coin, 20, 18, 18, 15); }},
      {"a coin on every cell, a pixel wider than the grid's cells",
       [coin](CDC& dc) {
         for (int r = 0; r < 5; ++r)
           for (int c = 0; c < 5; ++c) Coin(dc, coin, 2 + c * 18, 3 + r * 15, 19, 15);
       }},
      {"a coin on a cell drawn anew in another colour, over the last one",
       [coin](CDC& dc) {
         Coin(dc, coin, 38, 33, 18, 15);
         Framed(dc, 38, 33, 56, 48, kGrey, RGB(90, 0, 90));
         Coin(dc, coin, 38, 33, 18, 15);
       }},
      {"a coin half outside the bitmap", [coin](CDC& dc) { Coin(dc, coin, 88, 70, 18, 15); }},
      {"a coin over cells and their edges", [coin](CDC& dc) { Coin(dc, coin, 11, 10, 18, 15); }},
      {"a coin, then text over it",
       [coin](CDC& dc) {
         Coin(dc, coin, 38, 33, 18, 15);
         Label(dc);
       }},
      {"an xor stretch", [src](CDC& dc) { dc.StretchBlt(5, 5, 70, 61, src, 3, 3, 50, 50, SRCINVERT); }},
      {"a copy from another bitmap", [src](CDC& dc) { dc.BitBlt(30, 30, 60, 60, src, 0, 0, SRCCOPY); }},
      {"a copy from partly outside another bitmap", [src](CDC& dc) { dc.BitBlt(5, 7, 80, 70, src, 20, -5, SRCCOPY); }},
      {"a copy within the bitmap", [](CDC& dc) { dc.BitBlt(7, 9, 60, 50, &dc, 0, 0, SRCCOPY); }},
      {"an inverted region", [](CDC& dc) { dc.BitBlt(11, 13, 40, 30, nullptr, 0, 0, DSTINVERT); }},
      {"text", Label},
  };
  for (const auto& c : cases) {
    Pair pair;
    pair.Both(Board);
    pair.Both(c.draw);
    EXPECT_EQ(pair.Differences(), 0) << c.what;
    // Fills over what was drawn, then the same again over them.
    pair.Both([](CDC& dc) {
      dc.FillSolidRect(15, 12, 40, 30, kBlack);
      Framed(dc, 30, 20, 80, 70, kGrey, kBlack);
    });
    pair.Both(c.draw);
    EXPECT_EQ(pair.Differences(), 0) << c.what << ", drawn again";
  }
}

TEST(PendingFills, PixelsHandedOutShowEveryFillAndEveryLaterOne) {
  Canvas canvas(40, 30);
  canvas.DC()->FillSolidRect(0, 0, 40, 30, RGB(1, 2, 3));
  const platform::Surface s =
      platform::GetBitmapSurface(static_cast<HBITMAP>(canvas.DC()->GetCurrentBitmap()->GetSafeHandle()));
  ASSERT_FALSE(s.IsEmpty());
  EXPECT_EQ(s.Row(29)[39], platform::ToPixel(RGB(1, 2, 3)));
  canvas.DC()->FillSolidRect(10, 10, 20, 20, RGB(7, 8, 9));
  EXPECT_EQ(s.Row(15)[15], platform::ToPixel(RGB(7, 8, 9)));
}

// A 2 x 2 picture, 24 bits, bottom row first.
std::vector<unsigned char> TinyBmp() {
  std::vector<unsigned char> b(14 + 40 + 2 * 8, 0);
  auto u32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
  b[0] = 'B';
  b[1] = 'M';
  u32(2, static_cast<std::uint32_t>(b.size()));
  u32(10, 54);
  u32(14, 40);
  u32(18, 2);
  u32(22, 2);
  b[26] = 1;
  b[28] = 24;
  for (std::size_t i = 54; i < b.size(); ++i) b[i] = static_cast<unsigned char>(0x40 + i);
  return b;
}

TEST(SharedBitmapPixels, DrawingOnOneLoadChangesNeitherTheOthersNorTheResource) {
  const std::vector<unsigned char> bytes = TinyBmp();
  platform::RegisterResource(ResourceType::Bitmap, 9101, std::as_bytes(std::span(bytes)));
  const struct {
    const char* what;
    std::function<void(CDC&)> draw;
  } writes[] = {
      {"a fill", [](CDC& dc) { dc.FillSolidRect(0, 0, 2, 2, RGB(9, 9, 9)); }},
      {"a pixel", [](CDC& dc) { dc.SetPixel(1, 0, RGB(9, 9, 9)); }},
      {"a blit", [](CDC& dc) { dc.BitBlt(0, 0, 2, 2, nullptr, 0, 0, WHITENESS); }},
  };
  for (const auto& w : writes) {
    CBitmap first, second;
    ASSERT_TRUE(first.LoadBitmap(9101));
    ASSERT_TRUE(second.LoadBitmap(9101));
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    CBitmap* oldA = a.SelectObject(&first);
    CBitmap* oldB = b.SelectObject(&second);
    const COLORREF before = b.GetPixel(1, 0);
    w.draw(a);
    EXPECT_NE(a.GetPixel(1, 0), before) << w.what;
    EXPECT_EQ(b.GetPixel(1, 0), before) << w.what;
    CBitmap third;
    ASSERT_TRUE(third.LoadBitmap(9101));
    CDC c;
    c.CreateCompatibleDC(nullptr);
    CBitmap* oldC = c.SelectObject(&third);
    EXPECT_EQ(c.GetPixel(1, 0), before) << w.what;
    c.SelectObject(oldC);
    a.SelectObject(oldA);
    b.SelectObject(oldB);
  }
  platform::UnregisterResource(ResourceType::Bitmap, 9101);
}

}  // namespace
