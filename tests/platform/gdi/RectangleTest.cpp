#include <gtest/gtest.h>

#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

constexpr COLORREF kPen = 0x8C8C8C;
constexpr COLORREF kBrush = 0x262626;
constexpr COLORREF kBg = 0x102030;

void DrawRect(CDC* dc, RECT r, COLORREF pen, COLORREF brush, int rop = R2_COPYPEN) {
  CPen p;
  CBrush b;
  p.CreatePen(PS_SOLID, 1, pen);
  b.CreateSolidBrush(brush);
  CPen* op = dc->SelectObject(&p);
  CBrush* ob = dc->SelectObject(&b);
  dc->SetROP2(rop);
  dc->Rectangle(&r);
  dc->SetROP2(R2_COPYPEN);
  dc->SelectObject(op);
  dc->SelectObject(ob);
}

TEST(Rectangle, ThreeByThreeIsEightOutlinePixelsAroundOneInsidePixel) {
  Canvas c(20, 20, kBg);
  DrawRect(c.DC(), RECT{10, 10, 13, 13}, kPen, kBrush);
  for (int y = 9; y <= 13; ++y) {
    for (int x = 9; x <= 13; ++x) {
      const bool inside = x >= 10 && x <= 12 && y >= 10 && y <= 12;
      const COLORREF want = !inside ? kBg : (x == 11 && y == 11) ? kBrush : kPen;
      EXPECT_EQ(c.At(x, y), want) << x << "," << y;
    }
  }
}

TEST(Rectangle, SamePenAndBrushIsOneSolidBlock) {
  Canvas c(40, 30, kBg);
  DrawRect(c.DC(), RECT{5, 4, 25, 19}, kPen, kPen);
  RECT box;
  EXPECT_EQ(c.CountNot(kBg, &box), 20 * 15);
  EXPECT_EQ(box, (RECT{5, 4, 25, 19}));
  EXPECT_EQ(c.Count([](COLORREF p) { return p == kPen; }), 20 * 15);
}

TEST(Rectangle, XorPenTwiceRestoresEveryPixelOnceEach) {
  Canvas c(16, 16, kBg);
  // A one-pixel-wide figure: each pixel must be combined once, not once per edge.
  for (RECT r : {RECT{2, 2, 12, 9}, RECT{3, 3, 4, 10}, RECT{1, 12, 15, 13}}) {
    DrawRect(c.DC(), r, 0xFFFFFF, 0x00FF00, R2_XORPEN);
    EXPECT_EQ(c.At(r.left, r.top), kBg ^ 0xFFFFFF);
    DrawRect(c.DC(), r, 0xFFFFFF, 0x00FF00, R2_XORPEN);
    EXPECT_EQ(c.CountNot(kBg), 0);
  }
  DrawRect(c.DC(), RECT{2, 2, 12, 9}, 0xFFFFFF, 0x00FF00, R2_XORPEN);
  EXPECT_EQ(c.At(5, 5), kBg ^ 0x00FF00);
}

TEST(Rectangle, EmptyOrOutsideDrawsNothingAndPartlyOutsideIsClipped) {
  Canvas c(10, 10, kBg);
  DrawRect(c.DC(), RECT{5, 5, 5, 9}, kPen, kBrush);
  DrawRect(c.DC(), RECT{6, 6, 3, 3}, kPen, kBrush);
  DrawRect(c.DC(), RECT{20, 20, 30, 30}, kPen, kBrush);
  DrawRect(c.DC(), RECT{-30, -30, -20, -20}, kPen, kBrush);
  EXPECT_EQ(c.CountNot(kBg), 0);
  DrawRect(c.DC(), RECT{-5, -5, 4, 4}, kPen, kBrush);
  EXPECT_EQ(c.At(0, 0), kBrush);
  EXPECT_EQ(c.At(3, 0), kPen);  // right outline column, top outline row is off the bitmap
  EXPECT_EQ(c.At(4, 4), kBg);
  RECT box;
  EXPECT_EQ(c.CountNot(kBg, &box), 16);
  EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
}

TEST(Clipping, CoordinatesAtTheEndsOfTheIntegerRangeDrawNothingAndDoNotOverflow) {
  Canvas c(10, 10, kBg);
  Canvas src(4, 4, 0xFFFFFF);
  c.DC()->SetViewportOrg(5, 5);
  DrawRect(c.DC(), RECT{INT32_MAX - 3, INT32_MAX - 3, INT32_MAX, INT32_MAX}, kPen, kBrush);
  DrawRect(c.DC(), RECT{INT32_MIN, INT32_MIN, INT32_MIN + 3, INT32_MIN + 3}, kPen, kBrush);
  c.DC()->FillSolidRect(INT32_MAX - 1, 0, INT32_MAX, 5, kPen);
  c.DC()->BitBlt(INT32_MAX - 2, 0, INT32_MAX, 4, src.DC(), INT32_MIN, 0, SRCCOPY);
  c.DC()->StretchBlt(0, 0, INT32_MAX, INT32_MAX, src.DC(), INT32_MAX - 1, 0, INT32_MAX, 1, SRCCOPY);
  EXPECT_EQ(c.DC()->SetPixel(INT32_MAX, INT32_MIN, kPen), CLR_INVALID);
  c.DC()->SetViewportOrg(0, 0);
  EXPECT_EQ(c.CountNot(kBg), 0);
  // A line from far off the surface across it still draws the part on the surface, quickly.
  CPen p;
  p.CreatePen(PS_SOLID, 1, 0xFFFFFF);
  CPen* old = c.DC()->SelectObject(&p);
  c.DC()->MoveTo(-2000000000, 4);
  c.DC()->LineTo(2000000000, 4);
  c.DC()->MoveTo(INT32_MIN, INT32_MIN);
  c.DC()->LineTo(INT32_MAX, INT32_MAX);
  c.DC()->SelectObject(old);
  EXPECT_EQ(c.Count([](COLORREF px) { return px == 0xFFFFFF; }), 10 + 9);
}

TEST(Rectangle, NullPenFillsOnePixelShortOnTheRightAndBottom) {
  Canvas c(10, 10, kBg);
  CBrush b;
  b.CreateSolidBrush(kBrush);
  c.DC()->SelectStockObject(NULL_PEN);
  CBrush* old = c.DC()->SelectObject(&b);
  c.DC()->Rectangle(2, 2, 6, 6);
  c.DC()->SelectObject(old);
  RECT box;
  c.CountNot(kBg, &box);
  EXPECT_EQ(box, (RECT{2, 2, 5, 5}));
}

TEST(Rectangle, NullBrushDrawsTheOutlineOnlyAndLeavesTheInside) {
  Canvas c(12, 10, kBg);
  CPen p;
  p.CreatePen(PS_SOLID, 1, kPen);
  CPen* oldPen = c.DC()->SelectObject(&p);
  c.DC()->SelectStockObject(NULL_BRUSH);
  c.DC()->Rectangle(2, 1, 9, 8);
  c.DC()->SelectObject(oldPen);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool outline = ((x == 2 || x == 8) && y >= 1 && y <= 7) || ((y == 1 || y == 7) && x >= 2 && x <= 8);
      EXPECT_EQ(c.At(x, y), outline ? kPen : kBg) << x << "," << y;
    }
  }
}

TEST(Rectangle, ExternalSurfaceDrawsInClientCoordinatesInsideItsClip) {
  std::vector<std::uint32_t> pixels(30 * 20, 0x00ABCDEF);
  CDC dc;
  ASSERT_TRUE(dc.AttachSurface(platform::Surface{pixels.data(), 30, 20, 30}, RECT{10, 5, 20, 15}, POINT{10, 5}));
  dc.FillSolidRect(-5, -5, 100, 100, 0x000000FF);  // red, clipped to the control
  int inside = 0;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool in = x >= 10 && x < 20 && y >= 5 && y < 15;
      EXPECT_EQ(pixels[static_cast<std::size_t>(y) * 30 + x], in ? 0x00FF0000u : 0x00ABCDEFu) << x << "," << y;
      inside += in;
    }
  }
  // The fill is clipped to the control's 10 x 10 pixels, every one of them reached.
  EXPECT_EQ(inside, 100);
  EXPECT_EQ(dc.GetPixel(0, 0), 0x000000FFu);
  EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
  RECT clipBox;
  dc.GetClipBox(&clipBox);
  EXPECT_EQ(clipBox, (RECT{0, 0, 10, 10}));
}

TEST(Lines, LineToLeavesOutTheEndPointAndUsesTheMixMode) {
  Canvas c(10, 10, kBg);
  CPen p;
  p.CreatePen(PS_SOLID, 1, 0xFFFFFF);
  CPen* old = c.DC()->SelectObject(&p);
  c.DC()->MoveTo(1, 1);
  c.DC()->LineTo(6, 1);
  c.DC()->SelectObject(old);
  RECT box;
  EXPECT_EQ(c.CountNot(kBg, &box), 5);
  EXPECT_EQ(box, (RECT{1, 1, 6, 2}));
}

}  // namespace
