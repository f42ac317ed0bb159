/*
 * Draws frames and labels on a test canvas, then reads back its pixels and the state of its device
 * context. The painter only borrows that context: pen, brush, font and text colour come back as
 * they were, but the raster operation ends as R2_COPYPEN and the background mode as TRANSPARENT,
 * whatever they were before.
 */
#include <gtest/gtest.h>

#include "display/DcPainter.h"
#include "display/PenBrushScope.h"
#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

constexpr COLORREF kBg = 0x102030;

TEST(DcPainter, FramedRectOfThreeByThreeSetsEightOutlinePixelsAndOneInside) {
  Canvas c(16, 16, kBg);
  CDcPainter painter(c.DC(), 0);
  painter.DrawFramedRect(RECT{10, 10, 13, 13}, 0x8C8C8C, 0x0000CC);
  EXPECT_EQ(c.At(11, 11), 0x0000CCu);
  for (POINT p : {POINT{10, 10}, POINT{11, 10}, POINT{12, 10}, POINT{10, 11}, POINT{12, 11}, POINT{10, 12},
                  POINT{11, 12}, POINT{12, 12}}) {
    EXPECT_EQ(c.At(p.x, p.y), 0x8C8C8Cu) << p.x << "," << p.y;
  }
  EXPECT_EQ(c.CountNot(kBg), 9);  // column 13 and row 13 untouched
}

TEST(DcPainter, LeavesTheSurfaceAsItFoundItExceptMixAndBackgroundMode) {
  Canvas c(120, 40, kBg);
  CDC* dc = c.DC();
  CPen pen;
  CBrush brush;
  CFont font;
  pen.CreatePen(PS_SOLID, 1, 0x00FF00);
  brush.CreateSolidBrush(0xFF0000);
  font.CreatePointFont(120, gditest::kGothic);
  dc->SelectObject(&pen);
  dc->SelectObject(&brush);
  dc->SelectObject(&font);
  dc->SetTextColor(0x445566);
  dc->SetBkMode(OPAQUE);
  // The first pass draws in copy mode; the second finds R2_NOT and draws with the XOR pen.
  for (BOOL xorMode : {FALSE, TRUE}) {
    CDcPainter painter(dc, xorMode);
    painter.DrawFramedRect(RECT{1, 1, 30, 30}, 0x8C8C8C, 0x262626);
    painter.DrawLabel(RECT{30, 0, 120, 40}, "Start", 200, 0x00CC000C);
    EXPECT_EQ(dc->GetCurrentPen(), &pen);
    EXPECT_EQ(dc->GetCurrentBrush(), &brush);
    EXPECT_EQ(dc->GetCurrentFont(), &font);
    EXPECT_EQ(dc->GetTextColor(), 0x445566u);
    EXPECT_EQ(dc->GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc->GetBkMode(), TRANSPARENT);
    // Both modes are set to values the painter does not leave behind, so the second pass shows
    // that it sets them and does not merely keep them.
    dc->SetROP2(R2_NOT);
    dc->SetBkMode(OPAQUE);
  }
  // The second pass drew with the XOR pen over the first.
  EXPECT_EQ(c.At(1, 1), 0x8C8C8Cu ^ 0x8C8C8Cu);
  // The fill XORed with itself gives 0x262626 ^ 0x262626 = 0. The label's rectangle starts at
  // column 30, away from this pixel.
  EXPECT_EQ(c.At(5, 5), 0u);
  // A GDI object must not be deleted while it is selected, and the three locals are destroyed
  // before the canvas, so stock objects take their places first.
  dc->SelectStockObject(BLACK_PEN);
  dc->SelectStockObject(WHITE_BRUSH);
  dc->SelectStockObject(DEFAULT_GUI_FONT);
}

TEST(DcPainter, LabelsAreCentredInTheGameFaceAndEmptyOnesDrawNothing) {
  Canvas c(200, 60, 0);
  CDcPainter painter(c.DC(), 0);
  painter.DrawLabel(RECT{0, 0, 200, 60}, "", 300, 0x0000D1E5);
  EXPECT_EQ(c.CountNot(0), 0);
  painter.DrawLabel(RECT{0, 0, 200, 60}, "\x8A\xAE\x90\xAC!!" /* 完成!! */, 300, 0x0000D1E5);
  RECT ink;
  EXPECT_GT(c.Count([](COLORREF p) { return p == 0x0000D1E5; }), 50);
  // This call also fills in the bounds of the drawn pixels. Their middle may miss 100, the centre
  // of 0 to 200, by up to 3, as glyphs need not fill their cells evenly.
  c.CountNot(0, &ink);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100.0, 3.0);
}

TEST(PenBrushScope, ReleaseWithNothingSelectedStillRestoresCopyMode) {
  Canvas c(4, 4, kBg);
  CPen* before = c.DC()->GetCurrentPen();
  {
    CPenBrushScope scope(c.DC(), TRUE);
    EXPECT_EQ(c.DC()->GetROP2(), R2_XORPEN);
  }
  EXPECT_EQ(c.DC()->GetROP2(), R2_COPYPEN);
  EXPECT_EQ(c.DC()->GetCurrentPen(), before);
  CPenBrushScope nothing(nullptr, TRUE);  // no surface: nothing to do, nothing to crash
}

}  // namespace
