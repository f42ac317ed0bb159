// Dialogs from templates: layout in dialog units, title, visibility, keys that end a dialog,
// data exchange with a radio group.

#include <gtest/gtest.h>

#include "platform/gdi/DialogUnits.h"
#include "platform/ui/ClassicLook.h"
#include "platform/ui/Static.h"
#include "tests/support/TestDialog.h"

using platform::headless::CHeadlessWindow;
using uitest::CTestDlg;

namespace {

TEST(DialogLayout, ControlsAndClientAreaFollowTheDialogFontBaseUnits) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  bool checked = false;
  screen.AddStep([&] {
    const SIZE base = platform::DialogBaseUnits(platform::kDialogFontFace, 9);
    EXPECT_EQ(dlg.GetBaseUnits(), base);
    // The dialog font is 12 pixels high; its width is measured, so only sanity here.
    EXPECT_GT(base.cx, 2);
    EXPECT_GT(base.cy, 8);
    const struct {
      int id;
      uitest::DuRect du;
    } controls[] = {{uitest::IDC_RADIO1, uitest::kRadio1},
                    {uitest::IDC_HIDDEN, uitest::kHidden},
                    {uitest::IDC_PUSH, uitest::kPush},
                    {IDOK, uitest::kOk}};
    for (const auto& c : controls) {
      const RECT expected{MulDiv(c.du.x, base.cx, 4), MulDiv(c.du.y, base.cy, 8), MulDiv(c.du.x + c.du.cx, base.cx, 4),
                          MulDiv(c.du.y + c.du.cy, base.cy, 8)};
      EXPECT_EQ(dlg.ControlRect(c.id), expected) << "control " << c.id;
    }
    RECT client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client, (RECT{0, 0, MulDiv(200, base.cx, 4), MulDiv(120, base.cy, 8)}));
    CHeadlessWindow* window = screen.TopWindow();
    EXPECT_EQ(window->Size(), (SIZE{client.right, client.bottom}));
    EXPECT_EQ(window->Title(), "Test \xE8\xA9\xA6\xE9\xA8\x93");  // 試験 in UTF-8
    EXPECT_TRUE(window->IsVisible());
    // Controls in template order, and children reachable by id.
    EXPECT_EQ(dlg.GetChildren().size(), 10u);
    if (dlg.GetChildren().size() > 2) {
      EXPECT_EQ(dlg.GetChildren()[2]->GetDlgCtrlID(), uitest::IDC_RADIO1);
    }
    EXPECT_EQ(dlg.GetDlgItem(uitest::IDC_LABEL)->GetText(), "A&B");
    checked = true;
    return true;
  });
  EXPECT_EQ(uitest::RunDialog(dlg, screen), IDCANCEL);
  EXPECT_TRUE(checked);
  EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(screen.Windows().empty());
}

TEST(DialogLayout, HiddenPlaceholderIsNeitherDrawnNorHit) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  POINT inside{};
  screen.AddStep([&] {
    const RECT hidden = dlg.Pixels(uitest::kHidden);
    inside = POINT{(hidden.left + hidden.right) / 2, (hidden.top + hidden.bottom) / 2};
    // Its border would be black at its top-left corner; the face shows instead.
    EXPECT_EQ(screen.TopWindow()->Pixel(hidden.left, hidden.top), platform::kFaceColour);
    EXPECT_EQ(screen.TopWindow()->Pixel(inside.x, inside.y), platform::kFaceColour);
    screen.Click(screen.TopWindow(), inside.x, inside.y, 5000);
    return true;
  });
  uitest::RunDialog(dlg, screen);
  // The dialog itself got the click, in its own client coordinates.
  std::vector<uitest::Event> clicks;
  for (const auto& e : dlg.m_events) {
    if (e.message != WM_MOUSEMOVE) clicks.push_back(e);
  }
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], (uitest::Event{WM_LBUTTONDOWN, MK_LBUTTON, inside}));
  EXPECT_EQ(clicks[1], (uitest::Event{WM_LBUTTONUP, 0, inside}));
}

struct EndCase {
  const char* name;
  enum { Escape, CloseBox, AltF4, Enter } how;
  enum { OkUsable, OkHidden, OkDisabled } ok;
  INT_PTR expected;  // what DoModal returns; Enter that does nothing is followed by Escape
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DialogEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(DialogEnd, KeysAndCloseBoxEndTheDialogAsTheClassicSystemDoes) {
  const EndCase& c = GetParam();
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  screen.AddStep([&] {
    CWnd* ok = dlg.GetDlgItem(IDOK);
    if (c.ok == EndCase::OkHidden) ok->ShowWindow(SW_HIDE);
    if (c.ok == EndCase::OkDisabled) ok->EnableWindow(FALSE);
    CHeadlessWindow* w = screen.TopWindow();
    switch (c.how) {
      case EndCase::Escape:
        screen.Key(w, VK_ESCAPE);
        break;
      case EndCase::CloseBox:
        screen.Close(w);
        break;
      case EndCase::AltF4:
        screen.Key(w, VK_F4, true);
        break;
      case EndCase::Enter:
        screen.Key(w, VK_RETURN);
        break;
    }
    return true;
  });
  bool stillOpenAfterEnter = false;
  screen.AddStep([&] {
    stillOpenAfterEnter = dlg.GetSafeHwnd() != nullptr;
    return true;
  });
  EXPECT_EQ(uitest::RunDialog(dlg, screen), c.expected);
  if (c.how == EndCase::Enter && c.expected == IDCANCEL) {
    EXPECT_TRUE(stillOpenAfterEnter);
  }
  // The close box and Alt+F4 go through the system command, as on the classic system.
  const bool viaSysCommand = c.how == EndCase::CloseBox || c.how == EndCase::AltF4;
  bool sawClose = false;
  for (const auto& e : dlg.m_events) sawClose = sawClose || (e.message == WM_SYSCOMMAND && e.wParam == SC_CLOSE);
  EXPECT_EQ(sawClose, viaSysCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogEnd,
    ::testing::Values(EndCase{"escape", EndCase::Escape, EndCase::OkUsable, IDCANCEL},
                      EndCase{"close_box", EndCase::CloseBox, EndCase::OkUsable, IDCANCEL},
                      EndCase{"alt_f4", EndCase::AltF4, EndCase::OkUsable, IDCANCEL},
                      EndCase{"enter_presses_default_button", EndCase::Enter, EndCase::OkUsable, IDOK},
                      EndCase{"enter_with_hidden_default_does_nothing", EndCase::Enter, EndCase::OkHidden, IDCANCEL},
                      EndCase{"enter_with_disabled_default_does_nothing", EndCase::Enter, EndCase::OkDisabled,
                              IDCANCEL}),
    [](const ::testing::TestParamInfo<EndCase>& test) { return std::string(test.param.name); });

TEST(DialogData, RadioGroupExchangesBothWaysIncludingDisabledAndHiddenButtons) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  auto check = [&](int id) { return static_cast<CButton*>(dlg.GetDlgItem(id))->GetCheck(); };
  screen.AddStep([&] {
    // The first exchange with -1 leaves the whole group clear.
    for (int id = uitest::IDC_RADIO1; id <= uitest::IDC_RADIO4; ++id) EXPECT_EQ(check(id), BST_UNCHECKED);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nRadio, -1);

    dlg.m_nRadio = 0;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(check(uitest::IDC_RADIO1), BST_CHECKED);

    // Positions count the disabled and the hidden button too; the button after the group
    // (it has the group style) is never touched.
    dlg.m_nRadio = 3;
    dlg.UpdateData(FALSE);
    EXPECT_EQ(check(uitest::IDC_RADIO1), BST_UNCHECKED);
    EXPECT_EQ(check(uitest::IDC_RADIO4), BST_CHECKED);
    static_cast<CButton*>(dlg.GetDlgItem(uitest::IDC_AFTER))->SetCheck(BST_CHECKED);
    dlg.m_nRadio = 99;
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nRadio, 3);
    EXPECT_EQ(check(uitest::IDC_AFTER), BST_CHECKED);

    dlg.m_nRadio = 7;  // out of range: nothing checked
    dlg.UpdateData(FALSE);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_nRadio, -1);
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

TEST(DialogData, OnOkStoresTheControlsBeforeEnding) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  screen.AddStep([&] {
    static_cast<CButton*>(dlg.GetDlgItem(uitest::IDC_RADIO1 + 1))->SetCheck(BST_CHECKED);
    screen.Key(screen.TopWindow(), VK_RETURN);
    return true;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nRadio, 1);
}

TEST(DialogTemplateLookup, UnknownTemplateFailsWithoutAWindow) {
  uitest::FreshScreen();
  CDialog dlg(4242);
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(platform::headless::Screen().Windows().empty());
}

}  // namespace
