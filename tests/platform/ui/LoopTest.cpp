// The user-interface loop: timers, invalidation from other threads, painting order, nested
// modal dialogs, minimising.

#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/ClassicLook.h"
#include "tests/support/TestDialog.h"

using platform::headless::CHeadlessWindow;
using uitest::CTestDlg;

namespace {

// Drives the loop on a manual clock, so that timer periods pass when the test says so and not in
// real time. A step that returns false is tried again on a later turn, which is how the first one
// waits for three ticks. The next moves the clock by 5000 ms, ten periods of 500, and only one
// tick may follow. Once the timer is killed, four more periods must bring none.
TEST(Timers, TickWithTheirIdAndNeverPileUp) {
  auto& screen = uitest::FreshScreen();
  screen.UseManualClock(100000);
  CTestDlg dlg;
  dlg.m_nTimerToSet = 7;
  dlg.m_nTimerPeriod = 500;
  std::size_t ticksBeforeJump = 0;
  screen.AddStep([&] { return dlg.m_timers.size() >= 3; });
  screen.AddStep([&] {
    for (UINT_PTR id : dlg.m_timers) EXPECT_EQ(id, 7u);
    ticksBeforeJump = dlg.m_timers.size();
    // Ten periods pass while the loop is busy: one tick follows, not ten.
    screen.AdvanceClock(5000);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(dlg.m_timers.size(), ticksBeforeJump + 1);
    // Killed before the list is cleared and the clock moved, so that a tick found in the next step
    // could only come from a timer that is still alive.
    dlg.KillTimer(7);
    dlg.m_timers.clear();
    screen.AdvanceClock(2000);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(dlg.m_timers.empty());
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

// A timer callback is a plain function with no pointer to its test, so its calls are collected in
// a global. The test must clear it before it starts.
std::vector<std::pair<HWND, UINT_PTR>> g_procCalls;
void TimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD) {
  if (message == WM_TIMER) g_procCalls.emplace_back(hwnd, id);
}

TEST(Timers, ACallbackIsCalledInPlaceOfTheMessageAndAKilledTimerSendsNoMore) {
  auto& screen = uitest::FreshScreen();
  screen.UseManualClock(50000);
  g_procCalls.clear();
  CTestDlg dlg;
  // The timer is set from a step because it needs the window's handle, which exists only while the
  // dialog runs.
  screen.AddStep([&] {
    dlg.SetTimer(5, 100, reinterpret_cast<void*>(&TimerProc));
    return true;
  });
  screen.AddStep([&] { return g_procCalls.size() >= 2; });
  screen.AddStep([&] {
    EXPECT_EQ(g_procCalls.front(), std::make_pair(dlg.GetSafeHwnd(), UINT_PTR{5}));
    // The dialog's own timer handler heard nothing: the callback replaces the message.
    EXPECT_TRUE(dlg.m_timers.empty());
    // The first call finds the timer and the second does not, so the result tells whether there
    // was one to kill.
    EXPECT_TRUE(dlg.KillTimer(5));
    EXPECT_FALSE(dlg.KillTimer(5));
    g_procCalls.clear();
    // Ten periods of 100 ms, enough for a surviving timer to show itself.
    screen.AdvanceClock(1000);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(g_procCalls.empty());
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

TEST(Timers, ATimerEndsWithItsWindow) {
  auto& screen = uitest::FreshScreen();
  screen.UseManualClock(1000);
  CTestDlg first;
  // Zero is an id like others here: the step below waits for a tick from this timer before the
  // dialog may end.
  first.m_nTimerToSet = 0;
  first.m_nTimerPeriod = 100;
  screen.AddStep([&] { return !first.m_timers.empty(); });
  uitest::RunDialog(first, screen);
  const std::size_t ticks = first.m_timers.size();
  // A later dialog runs for a while: the first one's timer is gone.
  CTestDlg second;
  screen.AddStep([&] {
    // Ten periods of the first dialog's timer pass while only the second dialog exists. A timer
    // that outlived its window would tick in one list or the other.
    screen.AdvanceClock(1000);
    return true;
  });
  uitest::RunDialog(second, screen);
  EXPECT_EQ(first.m_timers.size(), ticks);
  EXPECT_TRUE(second.m_timers.empty());
}

TEST(Invalidation, AnotherThreadWakesTheBlockedLoopAndOnePaintCoversTheUnion) {
  auto& screen = uitest::FreshScreen();
  screen.SetPollMs(-1);  // idle turns wait until something wakes the loop
  CTestDlg dlg;
  dlg.m_bFillOnPaint = true;
  std::thread worker;
  std::size_t paintsBefore = 0;
  const RECT a{5, 5, 20, 15};
  const RECT b{30, 40, 45, 50};
  screen.AddStep([&] {
    paintsBefore = dlg.m_paints.size();
    // Both areas are dirty before the loop looks, so one paint covers both.
    std::thread([&] {
      dlg.InvalidateRect(&a, FALSE);
      dlg.InvalidateRect(&b, TRUE);
    }).join();
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(dlg.m_paints.size(), paintsBefore + 1);
    if (dlg.m_paints.size() == paintsBefore + 1) {
      // The union takes the smallest left and top and the largest right and bottom: 5, 5 from the
      // first area and 45, 50 from the second.
      EXPECT_EQ(dlg.m_paints.back(), (RECT{5, 5, 45, 50}));
    }
    // The point (40, 10) lies in neither area, since the first ends at x = 20 and the second
    // begins at y = 40, but it does lie in their union.
    EXPECT_EQ(screen.TopWindow()->Pixel(40, 10), CTestDlg::kPaintColour);
    paintsBefore = dlg.m_paints.size();
    // Now the loop blocks with nothing to do until the worker's invalidation wakes it.
    worker = std::thread([&] {
      // The pause gives the loop time to run out of work and block before the invalidation comes.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      dlg.InvalidateRect(nullptr, FALSE);
    });
    return true;
  });
  // Tried again until the worker's paint has arrived, so the checks in the next step do not depend
  // on the thread's timing.
  screen.AddStep([&] { return dlg.m_paints.size() > paintsBefore; });
  screen.AddStep([&] {
    RECT client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(dlg.m_paints.back(), client);
    EXPECT_GE(screen.WakeCount(), 1);
    return true;
  });
  uitest::RunDialog(dlg, screen);
  // Destroying a std::thread that is still joinable ends the process, so the worker is joined
  // before it goes out of scope.
  worker.join();
  // Once the window is gone, invalidating it does nothing, from any thread.
  HWND stale = nullptr;
  std::thread([&] { EXPECT_FALSE(::InvalidateRect(stale, nullptr, TRUE)); }).join();
  EXPECT_FALSE(dlg.InvalidateRect(nullptr, TRUE));
}

TEST(Invalidation, ErasingFillsWithTheFaceBeforeTheDialogAndThenTheControlsPaint) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  screen.AddStep([&] {
    const RECT push = dlg.Pixels(uitest::kPush);
    CHeadlessWindow* w = screen.TopWindow();
    // The dialog paints nothing itself: the face shows, and the button over it.
    EXPECT_EQ(w->Pixel(2, 2), platform::kFaceColour);
    EXPECT_EQ(w->Pixel(push.left, push.top), platform::kHighlightColour);
    // The right and bottom edges are exclusive, so the last pixel of the button is one less in
    // each direction.
    EXPECT_EQ(w->Pixel(push.right - 1, push.bottom - 1), platform::kDarkShadowColour);
    // A dialog that fills its paint area: the button is still drawn over it.
    dlg.m_bFillOnPaint = true;
    dlg.InvalidateRect(nullptr, FALSE);
    return true;
  });
  screen.AddStep([&] {
    const RECT push = dlg.Pixels(uitest::kPush);
    CHeadlessWindow* w = screen.TopWindow();
    EXPECT_EQ(w->Pixel(2, 2), CTestDlg::kPaintColour);
    EXPECT_EQ(w->Pixel(push.left, push.top), platform::kHighlightColour);
    dlg.m_bFillOnPaint = false;
    // With the fill turned off, only the erase can remove the old paint colour; passing FALSE
    // would leave it standing.
    dlg.InvalidateRect(nullptr, TRUE);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(screen.TopWindow()->Pixel(2, 2), platform::kFaceColour);
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

// A dialog that finds a click already waiting when it comes up, and notes how many paints
// it had before the click reached it.
class CClickedAtOnceDlg : public CTestDlg {
 public:
  std::size_t m_nPaintsAtPress = 0;
  bool m_bPressed = false;

 protected:
  // The base class sets up first. The click is then queued while the window exists but has not
  // been painted, which is the order the test is about.
  BOOL OnInitDialog() override {
    CTestDlg::OnInitDialog();
    platform::headless::Screen().Click(platform::headless::Screen().TopWindow(), 3, 3);
    return TRUE;
  }
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point) {
    // Counted on entry, before the base handler can cause anything more to be painted.
    m_nPaintsAtPress = m_paints.size();
    m_bPressed = true;
    CTestDlg::OnLButtonDown(nFlags, point);
  }
  DECLARE_MESSAGE_MAP()
};

// This entry is found before those of CTestDlg, so the press reaches the handler above, which then
// passes it on itself.
BEGIN_MESSAGE_MAP(CClickedAtOnceDlg, CTestDlg)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST(Invalidation, ANewWindowsFirstFrameComesBeforeTheInputWaitingForIt) {
  auto& screen = uitest::FreshScreen();
  CClickedAtOnceDlg dlg;
  // The only step waits for the press, which keeps the dialog open until the queued click has been
  // delivered.
  uitest::RunDialog(dlg, screen, [&] { return dlg.m_bPressed; });
  EXPECT_EQ(dlg.m_nPaintsAtPress, 1u);
  // front() on an empty vector is undefined, so the test stops here if nothing was painted. ASSERT
  // can be used in the test body but not in the steps, because it returns without a value.
  ASSERT_FALSE(dlg.m_paints.empty());
  EXPECT_EQ(dlg.m_paints.front().right, dlg.Pixels(uitest::kDialogSize).right);
}

// A push in the outer dialog opens the inner one, so the outer handler is still running while the
// inner loop takes the next steps. Those steps try the owner's input and painting, then end the
// inner dialog. The later ones check that the owner works again.
TEST(NestedModal, OwnerTakesNoInputButKeepsPaintingUntilTheInnerDialogEnds) {
  auto& screen = uitest::FreshScreen();
  CTestDlg outer;
  CTestDlg inner;
  outer.m_pNested = &inner;
  CHeadlessWindow* outerWindow = nullptr;
  std::size_t outerPaints = 0;
  int innerRaises = 0;
  screen.AddStep([&] {
    outerWindow = screen.TopWindow();
    const POINT push = outer.Centre(uitest::kPush);
    screen.Click(outerWindow, push.x, push.y, 1000);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(screen.Windows().size(), 2u);
    EXPECT_TRUE(inner.IsModalRunning());
    EXPECT_EQ(screen.TopWindow()->Owner(), outerWindow);
    // Clicks, keys and the close box on the owner do nothing now, but show the inner dialog
    // (it may have gone behind, and it holds the way out).
    innerRaises = screen.TopWindow()->RaiseCount();
    // Cleared after the push that opened the inner dialog, so that anything recorded from here on
    // is input that got through to the disabled owner.
    outer.m_events.clear();
    const POINT push = outer.Centre(uitest::kPush);
    screen.Click(outerWindow, push.x, push.y, 3000);
    screen.Click(outerWindow, 3, 3, 4000);
    screen.Key(outerWindow, VK_ESCAPE);
    screen.Close(outerWindow);
    outerPaints = outer.m_paints.size();
    outer.InvalidateRect(nullptr, TRUE);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(outer.m_nPushes, 1);
    EXPECT_TRUE(outer.m_events.empty());
    EXPECT_GE(screen.TopWindow()->RaiseCount(), innerRaises + 3);
    EXPECT_TRUE(inner.IsModalRunning());
    // The owner is disabled for input only: its invalidation is still served, by the inner
    // dialog's loop.
    EXPECT_EQ(outer.m_paints.size(), outerPaints + 1);
    screen.Key(screen.TopWindow(), VK_ESCAPE);  // ends the inner dialog only
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(outer.m_nNestedResult, IDCANCEL);
    EXPECT_EQ(screen.Windows().size(), 1u);
    EXPECT_TRUE(outer.IsWindowEnabled());
    const POINT push = outer.Centre(uitest::kPush);
    // Without this, the second push would open the inner dialog again instead of only being
    // counted.
    outer.m_pNested = nullptr;
    screen.Click(outerWindow, push.x, push.y, 9000);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_EQ(outer.m_nPushes, 2);
    // This test calls DoModal itself, so its last step has to end the outer dialog.
    screen.Key(outerWindow, VK_ESCAPE);
    return true;
  });
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
}

TEST(Minimise, PaintsTakeTheIconPathWhileMinimised) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  screen.AddStep([&] {
    // Leaves out the paints made on opening, so that the list holds one entry for minimising and,
    // later, one for restoring.
    dlg.m_iconicAtPaint.clear();
    screen.Minimize(screen.TopWindow());
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(dlg.IsIconic());
    EXPECT_EQ(dlg.m_iconicAtPaint, std::vector<BOOL>{TRUE});
    screen.Restore(screen.TopWindow());
    return true;
  });
  screen.AddStep([&] {
    EXPECT_FALSE(dlg.IsIconic());
    EXPECT_EQ(dlg.m_iconicAtPaint, (std::vector<BOOL>{TRUE, FALSE}));
    // The system command minimises too.
    dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // SendMessage returns only after the message has been handled, so the result can be checked in
    // the same step.
    EXPECT_TRUE(dlg.IsIconic());
    EXPECT_TRUE(screen.TopWindow()->IsMinimized());
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

TEST(PostedMessages, ArriveInOrderThroughTheMessageMapFromAnyThread) {
  auto& screen = uitest::FreshScreen();
  // With no polling, the posts themselves have to wake the loop.
  screen.SetPollMs(-1);
  CTestDlg dlg;
  screen.AddStep([&] {
    dlg.m_events.clear();
    std::thread([&] {
      dlg.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(7, 8));
      dlg.PostMessage(WM_SYSCOMMAND, uitest::IDM_EXTRA, 0);
    }).join();
    return true;
  });
  screen.AddStep([&] { return dlg.m_events.size() >= 2; });
  screen.AddStep([&] {
    // MAKELPARAM(7, 8) puts x in the low word and y in the high word, so the handler sees the
    // point (7, 8). The command has no point to report.
    const std::vector<uitest::Event> expected{{WM_LBUTTONUP, 0, POINT{7, 8}},
                                              {WM_SYSCOMMAND, uitest::IDM_EXTRA, POINT{}}};
    EXPECT_EQ(dlg.m_events, expected);
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

}  // namespace
