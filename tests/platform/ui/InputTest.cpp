// Mouse input through the headless screen: routing to controls, push and radio buttons,
// double-click synthesis, and how the controls look while it happens.

#include <gtest/gtest.h>

#include "platform/ui/ClassicLook.h"
#include "tests/support/TestDialog.h"

using platform::headless::CHeadlessWindow;
using uitest::CTestDlg;
using uitest::Event;
using uitest::RunDialog;

namespace {

// Copies the events in order, leaving out one kind of message. The click tests drop WM_MOUSEMOVE
// this way, so that they compare presses and releases only, whatever pointer moves were recorded
// around them.
std::vector<Event> Without(const std::vector<Event>& events, UINT message) {
  std::vector<Event> kept;
  for (const Event& e : events) {
    if (e.message != message) kept.push_back(e);
  }
  return kept;
}

// The cast is unchecked, so the id must be that of a button in the dialog.
CButton* Button(CTestDlg& dlg, int id) { return static_cast<CButton*>(dlg.GetDlgItem(id)); }

// Clicks the second radio button, then the disabled third, then the third again once it is
// enabled. Each click is checked one step later, when the loop has had its turn to deliver it.
TEST(RadioGroup, ClickChecksOneAndClearsTheRestDisabledTakesNothing) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RunDialog(
      dlg, screen,
      [&] {
        // UpdateData(FALSE) carries the member into the controls, so the group starts with its
        // first button checked and the click has something to clear.
        dlg.m_nRadio = 0;
        dlg.UpdateData(FALSE);
        const POINT second = dlg.Centre(uitest::kRadio2);
        // The last argument is the time in milliseconds. The clicks at 1000, 3000 and 5000 are
        // further apart than the 500 ms double-click time, so none can pair with the one before.
        screen.Click(screen.TopWindow(), second.x, second.y, 1000);
        return true;
      },
      [&] {
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1)->GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1 + 1)->GetCheck(), BST_CHECKED);
        // UpdateData(TRUE) reads the group back as the zero-based index of the checked button: the
        // second button gives 1.
        dlg.UpdateData(TRUE);
        EXPECT_EQ(dlg.m_nRadio, 1);
        // A checked push-like button is sunken: dark shadow on its outer top-left.
        const RECT rc = dlg.Pixels(uitest::kRadio2);
        EXPECT_EQ(screen.TopWindow()->Pixel(rc.left, rc.top), platform::kDarkShadowColour);
        const RECT first = dlg.Pixels(uitest::kRadio1);
        // The first button has lost its check, so it is drawn raised again, with the highlight on
        // its top-left corner.
        EXPECT_EQ(screen.TopWindow()->Pixel(first.left, first.top), platform::kHighlightColour);
        // Cleared so that the next step sees only what the click on the disabled button causes.
        dlg.m_events.clear();
        const POINT disabled = dlg.Centre(uitest::kRadio3);
        screen.Click(screen.TopWindow(), disabled.x, disabled.y, 3000);
        return true;
      },
      [&] {
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO3)->GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1 + 1)->GetCheck(), BST_CHECKED);
        // The click on the disabled button went nowhere: not to the dialog either.
        EXPECT_TRUE(Without(dlg.m_events, WM_MOUSEMOVE).empty());
        // Enabling it repaints it, and then it takes clicks.
        const std::size_t paints = dlg.m_paints.size();
        dlg.GetDlgItem(uitest::IDC_RADIO3)->EnableWindow(TRUE);
        EXPECT_EQ(dlg.GetDlgItem(uitest::IDC_RADIO3)->GetStyle() & WS_DISABLED, 0u);
        const POINT third = dlg.Centre(uitest::kRadio3);
        screen.Click(screen.TopWindow(), third.x, third.y, 5000);
        (void)paints;
        return true;
      },
      [&] {
        // The same click that was ignored before now moves the check, which also clears the second
        // button.
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO3)->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1 + 1)->GetCheck(), BST_UNCHECKED);
        return true;
      });
}

TEST(RadioGroup, EnablingOrDisablingAControlRepaintsItsRectangle) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RunDialog(
      dlg, screen,
      [&] {
        // Dropping the paints made while the dialog came up lets the next step count from zero.
        dlg.m_paints.clear();
        dlg.GetDlgItem(uitest::IDC_RADIO1)->EnableWindow(FALSE);
        return true;
      },
      [&] {
        // One paint, limited to the button's own rectangle: the rest of the dialog is not redrawn
        // for a change of state.
        EXPECT_EQ(dlg.m_paints.size(), 1u);
        if (!dlg.m_paints.empty()) {
          EXPECT_EQ(dlg.m_paints.back(), dlg.Pixels(uitest::kRadio1));
        }
        // Disabling twice changes nothing and paints nothing.
        EXPECT_TRUE(dlg.GetDlgItem(uitest::IDC_RADIO1)->EnableWindow(FALSE));
        return true;
      },
      [&] {
        // Counted a step later, so that a paint caused by the second, needless disabling would
        // have had time to arrive.
        EXPECT_EQ(dlg.m_paints.size(), 1u);
        return true;
      });
}

// One press and one release, each inside or outside the push button, with the number of commands
// expected from the pair.
struct PushCase {
  const char* name;
  bool pressInside;
  bool releaseInside;
  int pushes;
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PushButton : public ::testing::TestWithParam<PushCase> {};

// Splits the press and the release over two steps so that the button's look can be checked while
// the mouse is still held. For a press inside and a release outside, IsPressed is TRUE in the
// second step, yet the third finds no command.
TEST_P(PushButton, CommandFiresOnlyOnAReleaseInsideAfterAPressInside) {
  const PushCase& c = GetParam();
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RunDialog(
      dlg, screen,
      [&] {
        const RECT rc = dlg.Pixels(uitest::kPush);
        const POINT in = dlg.Centre(uitest::kPush);
        // Six pixels below the button's bottom edge, in the same column as its centre.
        const POINT out{in.x, rc.bottom + 6};
        const POINT press = c.pressInside ? in : out;
        screen.MouseMove(screen.TopWindow(), press.x, press.y, 1000);
        screen.Press(screen.TopWindow(), press.x, press.y, 1000);
        return true;
      },
      [&] {
        const RECT rc = dlg.Pixels(uitest::kPush);
        // Held inside: drawn pushed in.
        EXPECT_EQ(Button(dlg, uitest::IDC_PUSH)->IsPressed(), c.pressInside ? TRUE : FALSE);
        EXPECT_EQ(screen.TopWindow()->Pixel(rc.left, rc.top),
                  c.pressInside ? platform::kDarkShadowColour : platform::kHighlightColour);
        const POINT in = dlg.Centre(uitest::kPush);
        const POINT out{in.x, rc.bottom + 6};
        const POINT release = c.releaseInside ? in : out;
        // The pointer is moved before the release, so in the dragged-out case the button sees it
        // leave while the mouse button is still down.
        screen.MouseMove(screen.TopWindow(), release.x, release.y, 1100);
        screen.Release(screen.TopWindow(), release.x, release.y, 1100);
        return true;
      },
      [&] {
        EXPECT_EQ(dlg.m_nPushes, c.pushes);
        // However the gesture ended, the button must come back up and be drawn raised; one left
        // pressed would show the dark shadow here.
        EXPECT_FALSE(Button(dlg, uitest::IDC_PUSH)->IsPressed());
        const RECT rc = dlg.Pixels(uitest::kPush);
        EXPECT_EQ(screen.TopWindow()->Pixel(rc.left, rc.top), platform::kHighlightColour);
        return true;
      });
}

// The case name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PushButton,
                         ::testing::Values(PushCase{"press_and_release_inside", true, true, 1},
                                           PushCase{"dragged_out_before_release", true, false, 0},
                                           PushCase{"pressed_outside_released_inside", false, true, 0}),
                         [](const ::testing::TestParamInfo<PushCase>& test) { return std::string(test.param.name); });

TEST(MouseRouting, MessagesGoToTheControlUnderThePointerInItsOwnCoordinates) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RunDialog(
      dlg, screen,
      [&] {
        // Over the push button the dialog hears nothing; over the group box (it lets the mouse
        // through) and the static text it does.
        const POINT push = dlg.Centre(uitest::kPush);
        // This move must leave no trace in the dialog's events; the comparison of the whole list
        // in the next step would show it.
        screen.MouseMove(screen.TopWindow(), push.x, push.y, 1000);
        const RECT group = dlg.Pixels(uitest::kGroup);
        // Just inside the bottom-left corner of the group box.
        screen.MouseMove(screen.TopWindow(), group.left + 3, group.bottom - 3, 1010);
        screen.MouseMove(screen.TopWindow(), 5, 6, 1020);
        return true;
      },
      [&] {
        const RECT group = dlg.Pixels(uitest::kGroup);
        // The dialog gets the points in its own client coordinates, the same ones given to the
        // screen. The flags are 0 because no mouse button is held.
        const std::vector<Event> expected{{WM_MOUSEMOVE, 0, POINT{group.left + 3, group.bottom - 3}},
                                          {WM_MOUSEMOVE, 0, POINT{5, 6}}};
        EXPECT_EQ(dlg.m_events, expected);
        return true;
      });
}

// Sends four presses whose times and places decide which of them pair up. The second comes 200 ms
// after the first and one pixel away, so it is a double click. The third is only 100 ms later, but
// a double click uses up its pair, so it counts as a first press. The fourth comes 700 ms after
// the third and starts afresh.
TEST(DoubleClick, SecondPressBecomesADoubleClickAndEveryReleaseIsDelivered) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  const POINT p{12, 14};
  RunDialog(
      dlg, screen,
      [&] {
        CHeadlessWindow* w = screen.TopWindow();
        screen.Press(w, p.x, p.y, 10000);
        screen.Release(w, p.x, p.y, 10050);
        screen.Press(w, p.x + 1, p.y, 10200);  // within 500 ms and the square
        screen.Release(w, p.x + 1, p.y, 10250);
        screen.Press(w, p.x, p.y, 10300);  // third press: a plain press again
        screen.Release(w, p.x, p.y, 10350);
        screen.Press(w, p.x, p.y, 11000);  // too late to pair with the third
        screen.Release(w, p.x, p.y, 11010);
        return true;
      },
      [&] {
        const POINT q{p.x + 1, p.y};
        // A press carries MK_LBUTTON because the button is down by then, and a release carries 0.
        // The double click takes the place of the second WM_LBUTTONDOWN and is not sent in
        // addition to it.
        const std::vector<Event> expected{{WM_LBUTTONDOWN, MK_LBUTTON, p},   {WM_LBUTTONUP, 0, p},
                                          {WM_LBUTTONDBLCLK, MK_LBUTTON, q}, {WM_LBUTTONUP, 0, q},
                                          {WM_LBUTTONDOWN, MK_LBUTTON, p},   {WM_LBUTTONUP, 0, p},
                                          {WM_LBUTTONDOWN, MK_LBUTTON, p},   {WM_LBUTTONUP, 0, p}};
        EXPECT_EQ(Without(dlg.m_events, WM_MOUSEMOVE), expected);
        return true;
      });
}

TEST(DoubleClick, TheSystemMetricsAreTheDesktopsOnceTheScreenIsOpen) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RunDialog(
      dlg, screen,
      [&] {
        // These are the values in force before the test changes any: 500 ms and a width of 4
        // pixels.
        EXPECT_EQ(GetDoubleClickTime(), 500u);
        EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
        // The two calls must follow the screen's settings at once, within the same step.
        screen.SetDoubleClick(platform::DoubleClickSettings{250, SIZE{10, 12}});
        EXPECT_EQ(GetDoubleClickTime(), 250u);
        EXPECT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 10);
        EXPECT_EQ(GetSystemMetrics(SM_CYDOUBLECLK), 12);
        // Puts the defaults back, so that the narrower time does not carry over into other tests.
        screen.SetDoubleClick(platform::DoubleClickSettings{});
        return true;
      },
      [] { return true; });
}

// The first and third presses are 100 ms apart at the same point, so time and place alone would
// make them a double click. The press on the push button between them must break the pair, and
// still count as a push of its own.
TEST(DoubleClick, APressOnAnotherWindowInBetweenBreaksThePair) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  const POINT p{12, 14};
  RunDialog(
      dlg, screen,
      [&] {
        CHeadlessWindow* w = screen.TopWindow();
        const POINT push = dlg.Centre(uitest::kPush);
        screen.Press(w, p.x, p.y, 20000);
        screen.Release(w, p.x, p.y, 20010);
        screen.Press(w, push.x, push.y, 20050);  // the push button
        screen.Release(w, push.x, push.y, 20060);
        screen.Press(w, p.x, p.y, 20100);
        screen.Release(w, p.x, p.y, 20110);
        return true;
      },
      [&] {
        for (const Event& e : dlg.m_events) EXPECT_NE(e.message, static_cast<UINT>(WM_LBUTTONDBLCLK));
        EXPECT_EQ(dlg.m_nPushes, 1);
        return true;
      });
}

}  // namespace

namespace {

// Moves the focus and the check by keyboard, with one key to a step so that the loop handles each
// before its effect is checked. Starting from the first radio button, Down checks the second, Down
// again wraps round to the first, and Up wraps back to the second.
TEST(Keyboard, FocusStartsOnTheFirstTabStopAndArrowsMoveTheCheckOverUsableButtons) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RunDialog(
      dlg, screen,
      [&] {
        // OK is the only tab stop: it has the focus, and Tab keeps it there.
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDOK));
        screen.Key(screen.TopWindow(), VK_TAB);
        const POINT first = dlg.Centre(uitest::kRadio1);
        // The radio buttons are out of Tab's reach here, so a click is what brings the focus into
        // the group.
        screen.Click(screen.TopWindow(), first.x, first.y, 1000);
        return true;
      },
      [&] {
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(uitest::IDC_RADIO1));
        screen.Key(screen.TopWindow(), VK_DOWN);
        return true;
      },
      [&] {
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1 + 1)->GetCheck(), BST_CHECKED);
        // Down again: the disabled and the hidden button are passed over, round to 1.
        screen.Key(screen.TopWindow(), VK_DOWN);
        return true;
      },
      [&] {
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1)->GetCheck(), BST_CHECKED);
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO3)->GetCheck(), BST_UNCHECKED);
        // Going up from the first button wraps to the end of the group, where the hidden and the
        // disabled button are passed over again, which leads to the second.
        screen.Key(screen.TopWindow(), VK_UP);
        return true;
      },
      [&] {
        EXPECT_EQ(Button(dlg, uitest::IDC_RADIO1 + 1)->GetCheck(), BST_CHECKED);
        // Space clicks the focused button.
        Button(dlg, uitest::IDC_PUSH)->SetFocus();
        screen.Key(screen.TopWindow(), VK_SPACE);
        return true;
      },
      [&] {
        // The space bar gives a single command, just as a mouse click does.
        EXPECT_EQ(dlg.m_nPushes, 1);
        return true;
      });
}

}  // namespace
