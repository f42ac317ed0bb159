/*
 * Checks what HandWindowMenu passes to a window whose system supplies its own window menu. Each
 * test builds a CMenu starting with the standard items, hands it to a recording window, and looks
 * at the list that SetWindowMenu received. The standard items must be left out, added ones must
 * keep id and grayed state, and text must arrive as UTF-8.
 */
#include "platform/ui/WindowMenuBridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMenuText.h"

namespace {

// A window of a system with a window menu of its own; it keeps what it is handed.
class CMenuWindow : public platform::IBackendWindow {
 public:
  std::uint32_t Id() const override { return 1; }
  platform::SurfaceView Surface() override { return platform::SurfaceView{}; }
  void Present(const RECT&) override {}
  void SetTitle(std::string_view) override {}
  void SetIcon(const platform::IconPixels&) override {}
  bool HasWindowMenu() const override { return true; }
  // Replaces the whole list, so an empty hand-over wipes what an earlier one left.
  void SetWindowMenu(const std::vector<platform::WindowMenuItem>& added) override { m_added = added; }
  void Show(bool) override {}
  void Raise() override {}
  void Minimize() override {}
  void Restore() override {}
  POINT GetPosition() const override { return POINT{}; }
  void SetPosition(POINT) override {}
  POINT GetCursorScreenPos() const override { return POINT{}; }

  std::vector<platform::WindowMenuItem> m_added;
};

TEST(WindowMenuBridge, HandsOverOnlyWhatTheDialogAddedToTheSystemsOwnItems) {
  CMenu menu;
  platform::AppendStandardSystemItems(menu);
  menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
  menu.AppendMenu(MF_STRING, 0x0010, "\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93(&A)...");  // バージョン(&A)...
  menu.AppendMenu(MF_STRING | MF_GRAYED, 0x0020, "Later");
  // Trailing on purpose: of the four entries appended here, three may reach the window.
  menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
  CMenuWindow window;
  platform::HandWindowMenu(window, &menu);
  ASSERT_EQ(window.m_added.size(), 3u);
  // One separator between the system's Close and the game's items, none at the end.
  EXPECT_TRUE(window.m_added[0].separator);
  EXPECT_EQ(window.m_added[1].id, 0x0010u);
  EXPECT_EQ(window.m_added[1].textUtf8, "\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3(&A)...");
  EXPECT_FALSE(window.m_added[1].grayed);
  EXPECT_EQ(window.m_added[2].id, 0x0020u);
  EXPECT_TRUE(window.m_added[2].grayed);
}

TEST(WindowMenuBridge, AMenuWithNothingAddedHandsOverNothing) {
  CMenu menu;
  platform::AppendStandardSystemItems(menu);
  CMenuWindow window;
  // A stale entry, so that an empty list afterwards proves SetWindowMenu was called with nothing
  // in it.
  window.m_added.resize(1);
  platform::HandWindowMenu(window, &menu);
  EXPECT_TRUE(window.m_added.empty());
  // Seeded again because the first call emptied it; a null menu must clear the list too.
  window.m_added.resize(1);
  platform::HandWindowMenu(window, nullptr);
  EXPECT_TRUE(window.m_added.empty());
}

}  // namespace
