// The system menu: opening by right-click and Alt+Space, choosing items by mouse and keys,
// the standard Move and Close, and items the program appends.

#include <gtest/gtest.h>

#include "platform/ui/ClassicLook.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMenuPopup.h"
#include "platform/ui/UiLoop.h"
#include "tests/support/TestDialog.h"

using platform::CUiLoop;
using platform::headless::CHeadlessWindow;
using uitest::CTestDlg;

namespace {

constexpr int kMoveItem = 0;
constexpr int kCloseItem = 2;
constexpr int kExtraItem = 4;

POINT ItemCentre(int index) {
  const RECT rc = CUiLoop::Instance().OpenMenu()->ItemRect(index);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

TEST(SystemMenu, HoldsMoveCloseAndTheAppendedItemsAndReverts) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  screen.AddStep([&] {
    CMenu* menu = dlg.GetSystemMenu(FALSE);
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return true;
    EXPECT_EQ(CMenu::FromHandle(menu->GetSafeHmenu()), menu);
    const auto& items = menu->GetItems();
    EXPECT_EQ(items.size(), 5u);
    if (items.size() != 5u) return true;
    EXPECT_EQ(items[kMoveItem].id, static_cast<UINT_PTR>(SC_MOVE));
    EXPECT_EQ(items[1].flags & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(items[kCloseItem].id, static_cast<UINT_PTR>(SC_CLOSE));
    EXPECT_EQ(items[kCloseItem].text.Left(6), "\x95\xC2\x82\xB6\x82\xE9");  // 閉じる
    EXPECT_EQ(items[kExtraItem].id, uitest::IDM_EXTRA);
    EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
    EXPECT_EQ(dlg.GetSystemMenu(FALSE)->GetMenuItemCount(), 3);
    // A child has no system menu.
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetSystemMenu(FALSE), nullptr);
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

TEST(SystemMenu, RightClickOpensItAndAChosenItemSendsItsSystemCommand) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  RECT bounds{};
  screen.AddStep([&] {
    screen.Click(screen.TopWindow(), 20, 30, 1000, 3);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(CUiLoop::Instance().IsMenuOpen());
    if (!CUiLoop::Instance().IsMenuOpen()) return true;
    bounds = CUiLoop::Instance().OpenMenu()->Bounds();
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.top, 30);
    // The raised frame: white just inside the top-left corner.
    EXPECT_EQ(screen.TopWindow()->Pixel(bounds.left + 1, bounds.top + 1), platform::kHighlightColour);
    const POINT extra = ItemCentre(kExtraItem);
    screen.MouseMove(screen.TopWindow(), extra.x, extra.y, 1100);
    return true;
  });
  screen.AddStep([&] {
    // The item under the pointer is highlighted.
    const RECT item = CUiLoop::Instance().OpenMenu()->ItemRect(kExtraItem);
    EXPECT_EQ(screen.TopWindow()->Pixel(item.left + 1, item.top + 1), platform::kMenuHighlightColour);
    dlg.m_events.clear();
    const POINT extra = ItemCentre(kExtraItem);
    screen.Press(screen.TopWindow(), extra.x, extra.y, 1200);
    screen.Release(screen.TopWindow(), extra.x, extra.y, 1250);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_FALSE(CUiLoop::Instance().IsMenuOpen());
    // The dialog saw the command, and nothing of the clicks on the menu.
    const std::vector<uitest::Event> expected{{WM_SYSCOMMAND, uitest::IDM_EXTRA, POINT{}}};
    EXPECT_EQ(dlg.m_events, expected);
    // What lay under the menu is painted again.
    EXPECT_EQ(screen.TopWindow()->Pixel(bounds.left + 1, bounds.top + 1), platform::kFaceColour);
    // A press outside an open menu closes it without a command.
    screen.Click(screen.TopWindow(), 20, 30, 3000, 3);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(CUiLoop::Instance().IsMenuOpen());
    dlg.m_events.clear();
    screen.Press(screen.TopWindow(), 2, 2, 3500);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_FALSE(CUiLoop::Instance().IsMenuOpen());
    EXPECT_TRUE(dlg.m_events.empty());
    return true;
  });
  EXPECT_EQ(uitest::RunDialog(dlg, screen), IDCANCEL);
}

TEST(SystemMenu, AltSpaceThenKeysChooseCloseThroughTheDialogsHandler) {
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  screen.AddStep([&] {
    screen.Key(screen.TopWindow(), VK_SPACE, true);
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(CUiLoop::Instance().IsMenuOpen());
    if (CUiLoop::Instance().IsMenuOpen()) {
      EXPECT_EQ(CUiLoop::Instance().OpenMenu()->Hot(), kMoveItem);
    }
    screen.Key(screen.TopWindow(), VK_DOWN);  // over the separator, onto Close
    screen.Key(screen.TopWindow(), VK_RETURN);
    return true;
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_FALSE(dlg.m_events.empty());
  EXPECT_EQ(dlg.m_events.back(), (uitest::Event{WM_SYSCOMMAND, SC_CLOSE, POINT{}}));
}

struct MoveCase {
  const char* name;
  bool byKeys;
  bool cancel;
};
// Cases print by name, so test listings stay readable.
inline void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class SystemMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SystemMove, WindowFollowsThePointerUntilAClickOrTheArrowsUntilEnter) {
  const MoveCase& c = GetParam();
  auto& screen = uitest::FreshScreen();
  CTestDlg dlg;
  POINT start{};
  screen.AddStep([&] {
    CHeadlessWindow* w = screen.TopWindow();
    start = w->GetPosition();
    screen.MouseMove(w, 50, 50, 1000);
    screen.Key(w, VK_SPACE, true);
    screen.Key(w, VK_RETURN);  // Move is the first item
    return true;
  });
  screen.AddStep([&] {
    EXPECT_TRUE(CUiLoop::Instance().IsMoving());
    CHeadlessWindow* w = screen.TopWindow();
    if (c.byKeys) {
      screen.Key(w, VK_RIGHT);
      screen.Key(w, VK_RIGHT);
      screen.Key(w, VK_DOWN);
      screen.Key(w, c.cancel ? VK_ESCAPE : VK_RETURN);
    } else {
      screen.MouseMove(w, 80, 70, 1100);
    }
    return true;
  });
  screen.AddStep([&] {
    CHeadlessWindow* w = screen.TopWindow();
    if (!c.byKeys && c.cancel) screen.Key(w, VK_ESCAPE);
    if (!c.byKeys && !c.cancel) {
      // The window has moved under the pointer, so it is at (50, 50) of the client again.
      screen.Press(w, 50, 50, 1200);
      screen.Release(w, 50, 50, 1250);
    }
    return true;
  });
  screen.AddStep([&] {
    EXPECT_FALSE(CUiLoop::Instance().IsMoving());
    const POINT now = screen.TopWindow()->GetPosition();
    const POINT expected = c.cancel   ? start
                           : c.byKeys ? POINT{start.x + 16, start.y + 8}
                                      : POINT{start.x + 30, start.y + 20};
    EXPECT_EQ(now, expected);
    // The window's geometry follows: screen and client coordinates stay consistent.
    RECT rc;
    dlg.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, now.x);
    EXPECT_EQ(rc.top, now.y);
    // The click that dropped the window did not reach the dialog.
    for (const auto& e : dlg.m_events) EXPECT_NE(e.message, static_cast<UINT>(WM_LBUTTONDOWN));
    return true;
  });
  uitest::RunDialog(dlg, screen);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemMove,
                         ::testing::Values(MoveCase{"pointer_then_click", false, false},
                                           MoveCase{"pointer_then_escape", false, true},
                                           MoveCase{"arrows_then_enter", true, false},
                                           MoveCase{"arrows_then_escape", true, true}),
                         [](const ::testing::TestParamInfo<MoveCase>& test) { return std::string(test.param.name); });

}  // namespace
