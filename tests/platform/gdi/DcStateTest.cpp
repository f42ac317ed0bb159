/*
 * Checks the state a device context carries between drawing calls: selected objects, modes,
 * colours, clip and viewport origin, along with handle ownership and window painting. State tests
 * set a value, then look at the returned previous value and at what the context reports or draws
 * next. The paint test installs a process-wide provider over a local pixel buffer, and removes it
 * before that buffer goes away.
 */
#include <gtest/gtest.h>

#include "tests/support/Canvas.h"

namespace {

using gditest::Canvas;

TEST(DcState, SelectReturnsThePreviousObjectAndEmptyObjectsChangeNothing) {
  Canvas c(4, 4);
  CDC* dc = c.DC();
  CPen* defaultPen = dc->GetCurrentPen();
  ASSERT_NE(defaultPen, nullptr);
  CPen red;
  red.CreatePen(PS_SOLID, 1, 0x0000FF);
  EXPECT_EQ(dc->SelectObject(&red), defaultPen);
  CPen empty;
  EXPECT_EQ(dc->SelectObject(&empty), nullptr);
  EXPECT_EQ(dc->SelectObject(static_cast<CPen*>(nullptr)), nullptr);
  EXPECT_EQ(dc->GetCurrentPen(), &red);
  // The pen is destroyed before the canvas, so the default one goes back in first and the context
  // is not left with a dead selection.
  EXPECT_EQ(dc->SelectObject(defaultPen), &red);

  EXPECT_EQ(dc->SetROP2(R2_XORPEN), R2_COPYPEN);
  // A rejected mode returns 0 and leaves the earlier one in force, as the next line confirms.
  EXPECT_EQ(dc->SetROP2(0), 0);
  EXPECT_EQ(dc->GetROP2(), R2_XORPEN);
  EXPECT_EQ(dc->SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(dc->SetBkMode(99), 0);
  EXPECT_EQ(dc->SetTextColor(0x112233), 0x000000u);
  EXPECT_EQ(dc->GetTextColor(), 0x112233u);
  dc->SetBkColor(0x445566);
  EXPECT_EQ(dc->GetBkColor(), 0x445566u);
}

// The clip narrows in logical coordinates, as the viewport origin stands when it is set,
// and stays put on the surface when the origin moves on.
TEST(DcState, ClipIntersectsAtTheOriginOfItsTimeAndTheOriginMovesByOffsets) {
  Canvas c(20, 20, 0x000000);
  CDC* dc = c.DC();
  EXPECT_EQ(dc->OffsetViewportOrg(5, 5), (POINT{0, 0}));
  EXPECT_EQ(dc->GetViewportOrg(), (POINT{5, 5}));
  EXPECT_EQ(dc->IntersectClipRect(0, 0, 10, 10), 2);  // surface 5..15
  // With the origin at 5 this spans surface 7..25, which the existing clip cuts to 7..15.
  const RECT narrower{2, 2, 20, 20};
  EXPECT_EQ(dc->IntersectClipRect(&narrower), 2);  // surface 7..15
  EXPECT_EQ(dc->OffsetViewportOrg(-5, -5), (POINT{5, 5}));
  dc->FillSolidRect(0, 0, 20, 20, 0xFFFFFF);
  // Reading outside the clip gives CLR_INVALID, as on the classic system.
  RECT box;
  // Matching white exactly matters: pixels outside the clip read as CLR_INVALID and would be
  // counted by a test for "not black".
  EXPECT_EQ(c.Count([](COLORREF p) { return p == 0xFFFFFF; }, &box), 8 * 8);
  EXPECT_EQ(box, (RECT{7, 7, 15, 15}));
  EXPECT_EQ(c.At(6, 6), CLR_INVALID);
  EXPECT_EQ(dc->IntersectClipRect(30, 30, 40, 40), 1);  // nothing left
  EXPECT_EQ(dc->IntersectClipRect(nullptr), 0);
}

TEST(DcState, HandlesRoundTripAndDeleteObjectEmptiesTheObject) {
  CDC dc;
  EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  EXPECT_EQ(CDC::FromHandle(dc.GetSafeHdc()), &dc);
  HDC raw = ::CreateCompatibleDC(nullptr);
  CDC* wrapper = CDC::FromHandle(raw);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(CDC::FromHandle(raw), wrapper);
  EXPECT_TRUE(::DeleteDC(raw));

  CBrush brush;
  EXPECT_FALSE(brush.DeleteObject());
  brush.CreateSolidBrush(0x123456);
  EXPECT_NE(brush.GetSafeHandle(), nullptr);
  // The refused Attach leaves this handle with the test, which must delete it itself.
  HBRUSH second = ::CreateSolidBrush(1);
  EXPECT_FALSE(brush.Attach(second));  // already holds one
  ::DeleteObject(second);
  EXPECT_TRUE(brush.DeleteObject());
  EXPECT_EQ(brush.GetSafeHandle(), nullptr);
}

TEST(PaintDC, DrawsWhereTheProviderSaysAndEndsThePaint) {
  std::vector<std::uint32_t> pixels(20 * 10, 0);
  int ended = 0;
  auto* const window = reinterpret_cast<CWnd*>(&pixels);  // any non-null token will do
  // The callbacks hold references to locals of this test, so they must be uninstalled before it
  // returns.
  platform::SetPaintTargetProvider(
      [&](CWnd* w, platform::PaintSurfaceInfo* info) {
        if (w != window) return false;
        info->surface = platform::Surface{pixels.data(), 20, 10, 20};
        info->clip = RECT{5, 0, 15, 10};
        info->origin = POINT{5, 0};
        info->erase = TRUE;
        return true;
      },
      [&](CWnd*) { ++ended; });
  {
    CPaintDC dc(window);
    EXPECT_TRUE(dc.m_ps.fErase);
    // The origin moves the fill to start at surface x 5 and the clip ends it before 15, hence the
    // checks at 4, 5 and 15.
    dc.FillSolidRect(0, 0, 100, 100, 0x0000FF);
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(pixels[4], 0u);
  // COLORREF keeps red in the low byte, while the surface keeps it in bits 16 to 23.
  EXPECT_EQ(pixels[5], 0x00FF0000u);
  EXPECT_EQ(pixels[15], 0u);
  {
    // A different address makes the provider return false. Drawing then has no effect, and the end
    // callback is not run for a paint that never began.
    CPaintDC refused(reinterpret_cast<CWnd*>(&ended));
    refused.FillSolidRect(0, 0, 100, 100, 0x00FF00);
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(pixels[0], 0u);
  platform::SetPaintTargetProvider(nullptr, nullptr);
  CPaintDC none(window);
  none.FillSolidRect(0, 0, 100, 100, 0x00FF00);
  EXPECT_EQ(pixels[0], 0u);
}

}  // namespace
