// The window manager gets the window icon's two images and the program icon's larger ones,
// so a task bar, switcher or dock shows a drawn image at its size rather than one scaled up
// from 32; the window's own big icon stays IDR_MAINFRAME's 32.

#include <gtest/gtest.h>

#include <vector>

#include "app/GameApp.h"
#include "tests/app/GameFolder.h"
#include "tests/app/GameScript.h"

namespace {

TEST(WindowIcon, TheMainWindowHandsOverItsIconAndTheProgramIconsLargerImages) {
  CGameFolder folder;
  ASSERT_TRUE(folder.IsReady());
  CGameScript script;
  script.WaitFor("the title screen", [] { return CGameView::Take().IsValid() && CGameView::Take().ShowsTitle(); });
  script.Do([] {
    const CGameView view = CGameView::Take();
    EXPECT_EQ(view.Window()->IconWidth(), 32);
    EXPECT_EQ(view.Window()->IconWidths(), (std::vector<int>{32, 16, 48, 256}));
    // The dialog sets one icon as both its big and its small one: every size goes once.
    EXPECT_EQ(view.Window()->IconListCount(), 1);
    view.Click(CGameView::Centre(view.m_rcExit));
  });
  EXPECT_EQ(theApp.InitInstance(), FALSE);
  EXPECT_FALSE(script.Aborted());
}

}  // namespace
