// The window system asking for a window's pixels: a window still waiting for its paint
// must not be shown with pixels nobody drew, and a painted one is sent again as it is.

#include <gtest/gtest.h>

#include "tests/support/TestDialog.h"

using uitest::CTestDlg;

namespace {

// Runs a dialog on the headless screen with steps that its loop takes between its other work: one
// step acts, the next checks what the loop did since. Counts saved before the act keep the checks
// relative to it. Here only 15 by 10 pixels are invalidated before the window is exposed, yet one
// paint and one present must follow, both covering the whole client area.
TEST(Expose, AWindowWaitingForItsPaintIsShownOnceAndWhollyPainted) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  dlg.m_bFillOnPaint = true;
  std::size_t paintsBefore = 0;
  int presentsBefore = 0;
  const RECT small{5, 5, 20, 15};
  screen.AddStep([&] {
    paintsBefore = dlg.m_paints.size();
    presentsBefore = screen.TopWindow()->PresentCount();
    dlg.InvalidateRect(&small, FALSE);
    screen.Expose(screen.TopWindow());
    return true;
  });
  screen.AddStep([&] {
    const SIZE size = screen.TopWindow()->Size();
    const RECT client{0, 0, size.cx, size.cy};
    EXPECT_EQ(screen.TopWindow()->PresentCount(), presentsBefore + 1);
    EXPECT_EQ(screen.TopWindow()->LastPresent(), client);
    EXPECT_EQ(dlg.m_paints.size(), paintsBefore + 1);
    // EXPECT_EQ carries on after a failure, so back() is compared only when the one new paint is
    // really there.
    if (dlg.m_paints.size() == paintsBefore + 1) {
      EXPECT_EQ(dlg.m_paints.back(), client);
    }
    // This point is near the bottom-right corner, away from the small rectangle, so its colour
    // shows that the fill reached the rest of the window.
    EXPECT_EQ(screen.TopWindow()->Pixel(size.cx - 3, size.cy - 3), CTestDlg::kPaintColour);
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

TEST(Expose, APaintedWindowIsSentAgainWithoutBeingPainted) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  std::size_t paintsBefore = 0;
  int presentsBefore = 0;
  screen.AddStep([&] {
    paintsBefore = dlg.m_paints.size();
    presentsBefore = screen.TopWindow()->PresentCount();
    // Nothing is invalid here, so two exposes must add two presents and no paint.
    screen.Expose(screen.TopWindow());
    screen.Expose(screen.TopWindow());
    return true;
  });
  screen.AddStep([&] {
    const SIZE size = screen.TopWindow()->Size();
    EXPECT_EQ(screen.TopWindow()->PresentCount(), presentsBefore + 2);
    EXPECT_EQ(screen.TopWindow()->LastPresent(), (RECT{0, 0, size.cx, size.cy}));
    EXPECT_EQ(dlg.m_paints.size(), paintsBefore);
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

}  // namespace
